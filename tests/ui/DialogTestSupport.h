#pragma once

#include "FakeStdDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs `open`, which shows a modal dialog, and hands the dialog to `drive` once it is up. A
// dialog that `drive` leaves open is cancelled, so a failing test never hangs.
template <typename TResult>
TResult RunModal(const std::function<TResult()>& open, const std::function<void(QDialog&)>& drive) {
    bool driven = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        driven = true;
        drive(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    if constexpr (std::is_void_v<TResult>) {
        open();
        EXPECT_TRUE(driven);
    } else {
        TResult result = open();
        EXPECT_TRUE(driven);
        return result;
    }
}

// A child of the dialog by name; fails the test when there is none.
template <typename TWidget> TWidget* Child(QDialog& dialog, const QString& name) {
    auto* widget = dialog.findChild<TWidget*>(name);
    EXPECT_NE(widget, nullptr) << "no control " << name.toStdString();
    return widget;
}

// Brings the page holding `widget` to the front, as the user would before working it.
inline void ShowPageOf(QDialog& dialog, QWidget* widget) {
    auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("pCtrl"));
    if (!pages)
        return;
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i)->isAncestorOf(widget))
            pages->setCurrentIndex(i);
    }
}

// Replaces a field's text by typing, as the user would.
inline void TypeInto(QDialog& dialog, const QString& name, const QString& text) {
    auto* field = Child<QLineEdit>(dialog, name);
    if (!field)
        return;
    ShowPageOf(dialog, field);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Key by key with the character as the key's text, which also carries Cyrillic letters.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void ClickOk(QDialog& dialog) {
    QTest::mouseClick(Child<QWidget>(dialog, QStringLiteral("btnOk")), Qt::LeftButton);
}

// Lets failure messages show texts rather than bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
