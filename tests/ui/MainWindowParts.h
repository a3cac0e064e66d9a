#pragma once

#include "ui/main/CategoryGrid.h"
#include "ui/main/Preview.h"
#include "ui/main/UMain.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QWindow>
#include <QtGlobal>

// The main window's widgets and commands, found by their object names as a user's tools find
// them.
template <typename T> T* Child(TfrmMain& w, const char* name) {
    T* child = w.findChild<T*>(QString::fromLatin1(name));
    if (!child)
        qFatal("The main window has no %s", name);
    return child;
}

inline QAction* Action(TfrmMain& w, const char* name) { return Child<QAction>(w, name); }
inline QMenu* Menu(TfrmMain& w, const char* name) { return Child<QMenu>(w, name); }
inline QTabWidget* Pages(TfrmMain& w) { return Child<QTabWidget>(w, "pctrlMain"); }
inline QWidget* Page(TfrmMain& w, const char* name) { return Child<QWidget>(w, name); }
// The caption as the desktop receives it, with the modified mark where the window puts it.
inline QString ShownTitle(TfrmMain& w) {
    w.winId();
    return w.windowHandle()->title();
}

inline TCategoryGrid* Grid(TfrmMain& w) { return Child<TCategoryGrid>(w, "DrawGrid1"); }
inline QScrollArea* ScrollBox(TfrmMain& w) { return Child<QScrollArea>(w, "ScrollBox1"); }
inline TPreviewPaintBox* PaintBox(TfrmMain& w) { return Child<TPreviewPaintBox>(w, "PaintBox1"); }
