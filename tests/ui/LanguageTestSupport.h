#pragma once

// What the language tests read of a window: every text a user reads or hears in it, and the
// tests those texts must pass in each language.
#include "ui/dialogs/FontButton.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <string>
#include <vector>

// A text a user reads or hears, and where it stands.
struct TShownText {
    std::string Where;
    QString Text;
};

inline std::string NameOf(const QObject* object) {
    return object->objectName().isEmpty() ? object->metaObject()->className()
                                          : object->objectName().toStdString();
}

// Every interface text of the window, shown or hidden: titles, captions, tabs, items, headers,
// commands with their hints, tooltips and what a screen reader is told. Field contents, font
// previews and the grid's cells are the chart's data.
inline std::vector<TShownText> InterfaceTexts(QWidget& window) {
    std::vector<TShownText> texts;
    const auto add = [&](const QObject* object, const char* what, const QString& text) {
        if (!text.isEmpty())
            texts.push_back({NameOf(object) + " " + what, text});
    };
    // The title as the desktop receives it, without the place of the modified mark.
    window.winId();
    add(&window, "title", window.windowHandle()->title());
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        add(widget, "tooltip", widget->toolTip());
        add(widget, "accessible name", widget->accessibleName());
        if (!qobject_cast<TFontButton*>(widget))
            add(widget, "accessible description", widget->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(widget);
            label && !qobject_cast<TFontPreviewPanel*>(label))
            add(widget, "text", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(widget, "text", button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(widget, "title", group->title());
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            add(widget, "placeholder", field->placeholderText());
        if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < pages->count(); ++i)
                add(widget, "tab", pages->tabText(i));
        }
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                add(widget, "item", box->itemText(i));
        }
        if (auto* menu = qobject_cast<QMenu*>(widget))
            add(widget, "title", menu->title());
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                add(widget, "header",
                    header->model()->headerData(i, header->orientation()).toString());
        }
        for (const QAction* action : widget->actions()) {
            add(action, "text", action->text());
            add(action, "tooltip", action->toolTip());
            add(action, "hint", action->statusTip());
        }
    }
    return texts;
}

inline bool HasCyrillic(const QString& text) {
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

// The texts Qt gives its own buttons in English.
inline bool IsQtEnglishButtonText(QString text) {
    static const QStringList english = {"OK",
                                        "Cancel",
                                        "Yes",
                                        "No",
                                        "Yes to All",
                                        "No to All",
                                        "Apply",
                                        "Close",
                                        "Help",
                                        "Reset",
                                        "Save",
                                        "Open",
                                        "Discard",
                                        "Abort",
                                        "Retry",
                                        "Ignore",
                                        "Restore Defaults",
                                        "Scroll Left",
                                        "Scroll Right",
                                        "Pick Screen Color",
                                        "Add to Custom Colors"};
    return english.contains(text.remove(QLatin1Char('&')).trimmed());
}

// The mnemonic letter of a text, folded to lower case; none without one.
inline std::optional<QChar> Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (text[i + 1] != QLatin1Char('&'))
                return text[i + 1].toLower();
            ++i;
        }
    }
    return std::nullopt;
}
