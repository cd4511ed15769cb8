// SPDX-License-Identifier: MIT
// The declarations of the class library, one function per unit of the library. Each reads like
// the interface section of its unit; references between units are resolved by name when the
// block is built, so the order of the calls does not matter.
#pragma once

#include "TypeInfoBuilder.h"

void DeclareSystemUnit(TypeInfoBuilder& b);    // System, SysUtils: base types, TObject, Exception
void DeclareClassesUnit(TypeInfoBuilder& b);   // Classes: persistence, components, lists, streams
void DeclareGraphicsUnit(TypeInfoBuilder& b);  // Graphics: colours, fonts, pens, brushes, canvas, images
void DeclareControlsUnit(TypeInfoBuilder& b);  // Controls: TControl and its families, mouse and key events
void DeclareStdCtrlsUnit(TypeInfoBuilder& b);  // StdCtrls: buttons, edits, lists, labels, scroll bars
void DeclareExtCtrlsUnit(TypeInfoBuilder& b);  // ExtCtrls: bevel, panel, shape, image, timer, notebook, header
void DeclareFormsUnit(TypeInfoBuilder& b);     // Forms: forms, scrolling controls, application
void DeclareMenusUnit(TypeInfoBuilder& b);     // Menus: menus and menu items
void DeclareDialogsUnit(TypeInfoBuilder& b);   // Dialogs: the common dialogs
void DeclareGridsUnit(TypeInfoBuilder& b);     // Grids: grids and their events
void DeclareComCtrlsUnit(TypeInfoBuilder& b);  // ComCtrls: rich edit, header sections, status panels, tree nodes
void DeclareTabsUnit(TypeInfoBuilder& b);      // Tabs: tab set
void DeclareOtherUnits(TypeInfoBuilder& b);    // Outline, Mask, MPlayer, Clipbrd, DsgnIntf
