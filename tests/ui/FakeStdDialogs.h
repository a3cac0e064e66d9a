/*
 * Lets UI tests run code that opens modal dialogs without a user to close them. The object
 * installs itself through SetStdDialogs for as long as it lives, and the overrides that need an
 * answer first record the request, then draw the reply from the queue of their own kind through
 * Take. A test therefore queues its answers before the action that opens the dialog, in the order
 * that dialogs of one kind will appear, and reads the records afterwards.
 */
#pragma once

#include "ui/common/StdDialogs.h"

#include <QPrinter>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <gtest/gtest.h>

// Answers the standard dialogs from queues a test fills, and records what was asked.
// A dialog asked for with an empty queue fails the test and answers Cancel.
class TFakeStdDialogs : public TStdDialogs {
public:
    struct TMessage {
        QString Text;
        TMsgIcon Icon;
        TMsgButtons Buttons;
    };

    // Keep one instance alive at a time: the destructor passes null without checking that this
    // object is still the one installed.
    TFakeStdDialogs() { SetStdDialogs(this); }
    ~TFakeStdDialogs() override { SetStdDialogs(nullptr); }

    std::deque<TMsgResult> MessageAnswers;
    // An empty optional queued here plays a user who cancels, which a test expects; a queue with
    // nothing in it is a dialog the test did not expect.
    std::deque<std::optional<TColor>> ColorAnswers;
    std::deque<std::optional<TTarvoFont>> FontAnswers;
    std::deque<std::optional<QString>> OpenAnswers;
    std::deque<std::optional<QString>> SaveAnswers;
    std::deque<bool> PageSetupAnswers;
    // The filter chosen with each answer of SaveFileChoice, which takes its path from
    // SaveAnswers; the first filter when none is queued.
    std::deque<int> SaveFilterAnswers;
    std::deque<std::optional<int>> IntegerAnswers;

    std::vector<TMessage> Messages;
    std::vector<TColor> ColorsOffered;
    std::vector<TColorChooserKind> ColorKinds;
    std::vector<TTarvoFont> FontsOffered;
    std::vector<TFileDialogOptions> OpenAsked;
    std::vector<TFileDialogOptions> SaveAsked;
    std::vector<TIntegerQuery> IntegersAsked;
    int PageSetupCount = 0;
    std::vector<QUrl> UrlsOpened;

    TMsgResult MessageBox(QWidget*, const QString& text, TMsgIcon icon,
                          TMsgButtons buttons) override {
        Messages.push_back({text, icon, buttons});
        return Take(MessageAnswers, TMsgResult::Cancel, "message box");
    }
    std::optional<TColor> ChooseColor(QWidget*, TColor initial, TColorChooserKind kind) override {
        ColorsOffered.push_back(initial);
        ColorKinds.push_back(kind);
        return Take(ColorAnswers, std::optional<TColor>(), "colour chooser");
    }
    std::optional<TTarvoFont> ChooseFont(QWidget*, const TTarvoFont& initial) override {
        FontsOffered.push_back(initial);
        return Take(FontAnswers, std::optional<TTarvoFont>(), "font chooser");
    }
    std::optional<QString> OpenFileName(QWidget*, const TFileDialogOptions& options) override {
        OpenAsked.push_back(options);
        return Take(OpenAnswers, std::optional<QString>(), "open dialog");
    }
    std::optional<QString> SaveFileName(QWidget*, const TFileDialogOptions& options) override {
        SaveAsked.push_back(options);
        return Take(SaveAnswers, std::optional<QString>(), "save dialog");
    }
    // The filter is taken before the path is examined, so a cancelled save uses up its filter too
    // and the two queues stay in step for the next call. The request is recorded once, by
    // SaveFileName.
    std::optional<TFileChoice> SaveFileChoice(QWidget* parent,
                                              const TFileDialogOptions& options) override {
        const std::optional<QString> path = SaveFileName(parent, options);
        int filter = 0;
        if (!SaveFilterAnswers.empty()) {
            filter = SaveFilterAnswers.front();
            SaveFilterAnswers.pop_front();
        }
        if (!path)
            return std::nullopt;
        return TFileChoice{*path, filter};
    }
    std::optional<int> AskInteger(QWidget*, const TIntegerQuery& query) override {
        IntegersAsked.push_back(query);
        return Take(IntegerAnswers, std::optional<int>(), "number query");
    }
    // The printer is left as it came, so a true answer means accepted without changes.
    bool PageSetup(QWidget*, QPrinter&) override {
        ++PageSetupCount;
        return Take(PageSetupAnswers, false, "page setup");
    }
    void OpenUrl(const QUrl& url) override { UrlsOpened.push_back(url); }

private:
    // ADD_FAILURE does not stop the test, so the calling code runs on with the fallback. T is
    // deduced from the queue alone and the fallback is converted to it.
    template <typename T, typename D>
    static T Take(std::deque<T>& queue, D fallback, const char* what) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return T(fallback);
        }
        // The front is popped once the answer has been made from it.
        const struct TPop {
            std::deque<T>& Queue;
            ~TPop() { Queue.pop_front(); }
        } pop{queue};
        return queue.front();
    }
};
