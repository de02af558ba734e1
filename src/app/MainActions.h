/*
 * Groups pointers to the main window's commands by area, as a type nested in TfrmMain but declared
 * apart from it. The areas run from library files and four recent entries to icon editing, export
 * tools, view and sort choices, and the favourites.
 */
#pragma once
// The main window's commands, kept apart so that the window's header stays small.
#include <QAction>

#include "MainWindow.h"

namespace glyphary {

struct TfrmMain::Actions {
    QAction *fileNew, *fileOpen, *fileClose, *fileSave, *fileSaveAs, *fileProperties, *fileExit, *filePrev, *fileNext;
    QAction* recent[4];
    QAction *iconCut, *iconCopy, *iconPaste, *iconDelete, *iconUndelete, *iconSelectAll, *iconInvert, *iconRename,
        *iconAddFav, *iconCopyFavTo, *iconTransparent;
    QAction *toolFiles, *toolClean, *toolSaveIco, *toolSaveBmp, *toolSaveJpg, *toolSavePng;
    QAction *viewSpecies, *viewAll, *viewDesktop, *viewWindows, *sortName, *sortImageCount, *sortFormat, *backColor,
        *navPane, *favoritePane;
    QAction *favClear, *favClean, *favDelete, *favRename, *favSelectAll, *favInvert;
};

}  // namespace glyphary
