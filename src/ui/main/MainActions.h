#pragma once

#include "ui/common/TarvoApplication.h"

#include <QAction>

// The commands of the menus and toolbars. Each is a QAction on the main window, named as its
// member here, and is carried out by the part of the window its command belongs to.
struct TMainActions {
    // Makes every command with its caption, hint, keys and image.
    static TMainActions Create(QWidget* window);

    QAction* acFileNew = nullptr;
    QAction* acFileOpen = nullptr;
    QAction* acFileImportCsv = nullptr;
    QAction* acFileSave = nullptr;
    QAction* acFileSaveAs = nullptr;
    QAction* acFileSaveChart = nullptr;
    QAction* acFilePrintChart = nullptr;
    QAction* acExit = nullptr;
    QAction* acEditUndo = nullptr;
    QAction* acEditRedo = nullptr;
    QAction* acEditIns = nullptr;
    QAction* acEditDel = nullptr;
    QAction* acEditMoveUp = nullptr;
    QAction* acEditMoveDown = nullptr;
    QAction* acEditReverceColor = nullptr;
    QAction* acEditReverceSample = nullptr;
    QAction* acEditCopyChart = nullptr;
    QAction* acEditCopyVector = nullptr;
    QAction* acEditPaste = nullptr;
    QAction* acEditOptions = nullptr;
    QAction* acViewZoomIn = nullptr;
    QAction* acViewZoomOut = nullptr;
    QAction* acViewZoomUndo = nullptr;
    QAction* acViewZoomFit = nullptr;
    QAction* acPropChart = nullptr;
    QAction* acPropWalls = nullptr;
    QAction* acPropTitle = nullptr;
    QAction* acPropLeftBar = nullptr;
    QAction* acPropRightBar = nullptr;
    QAction* acPropTable = nullptr;
    QAction* acPropHorzAxis = nullptr;
    QAction* acPropVertAxis = nullptr;
    QAction* acHelpAbout = nullptr;
};

// Carries out the receiver's command when the action is triggered. Qt's own code does not pass
// errors on, so an error the command raises is shown where it fails.
template <typename T> void Execute(QAction* action, T* receiver, void (T::*command)()) {
    QObject::connect(action, &QAction::triggered, receiver, [receiver, command] {
        RunShowingErrors([receiver, command] { (receiver->*command)(); });
    });
}
