// SPDX-License-Identifier: MIT
// Unit Utility: the framework's small helpers: the text rules (PadRight, the case rule), the
// linked list CList and the path operations.
#pragma once

#include "OperatingSystem.h"
#include "TPersistent.h"
#include "TextRules.h"

#include <cstdint>
#include <string>
#include <string_view>

// ---- CList --------------------------------------------------------------------------------

// One node of a CList. The ends are marked by self-links: the Next of Tail is Tail, the Prev of
// Head is Head. Item is null in both sentinels.
struct CListNode {
  CListNode* Next;
  CListNode* Prev;
  void* Item;
};

// A doubly linked list of untyped references between two sentinels, walked and changed through
// cursors that the caller keeps. It owns its nodes, never its items. Items must not be null: a
// walk takes a null item for the end.
class CList : public TPersistent {
 public:
  CList();
  ~CList() override;

  CListNode* Head;
  CListNode* Tail;

  // These work on the nodes reachable from the cursor alone.

  // Moves the cursor to the following node and returns its item; null at the end, where the
  // cursor stays on Tail.
  void* Advance(CListNode*& cursor);
  // Links a node holding `item` in behind the cursor's node (in front of Tail when the cursor
  // stands on Tail), moves the cursor to it and returns it.
  CListNode* Insert(CListNode*& cursor, void* item);
  // Unlinks and frees the node under the cursor, moves the cursor to the node that followed it
  // and returns the node's item. On a sentinel it changes nothing and returns null.
  void* Remove(CListNode*& cursor);
};

// ---- Paths --------------------------------------------------------------------------------
//
// Paths in the style of the installed machine (OS().PathStyle()): the native style of this build
// unless a test installed another. Windows style: backslash, a drive letter or \\server\share
// prefix, ASCII lower-casing where paths are compared. POSIX style: slash, no drive part, no case
// folding. The same algorithms serve both. A directory path ends with the separator.

// The drive part of `path`, possibly empty (always empty without drives).
std::string DrivePart(std::string_view path);
std::string DrivePart(std::string_view path, const TPathStyle& style);
// `path` up to and including its last separator (or, with drives, colon); empty with neither.
std::string DirectoryPart(std::string_view path);
std::string DirectoryPart(std::string_view path, const TPathStyle& style);
// Whether the current directory can be changed to `path`, asked without changing it.
bool DirectoryExists(const std::string& path);
// The directory of the running program's executable, with a trailing separator.
std::string ProgramDirectory();
// `target` relative to `base`, with a trailing separator (lower-cased in Windows style); the
// target itself when their drive parts differ.
std::string RelativePath(std::string_view target, std::string_view base);
std::string RelativePath(std::string_view target, std::string_view base, const TPathStyle& style);
// `path` made absolute against `base`, as text over the current directory, which never changes;
// against the current directory when `base` cannot be entered.
std::string AbsolutePath(const std::string& path, const std::string& base);
