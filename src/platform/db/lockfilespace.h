#pragma once

#include <QString>

namespace ursa::db {

// The embedded engine keeps its lock table and its other shared areas in memory-mapped
// files in the lock folder. It makes them by setting their length only, so their disk
// blocks are taken when a page is first touched, and on a full disk that touch kills the
// process (SIGBUS) instead of failing a call. These functions give the files their space
// before the engine maps them, so that a full disk is a refusal at open.
//
// They follow the engine's own rules for the folder: the file "fb_init" serialises every
// process that creates or removes a file there, and a process that uses a file holds a
// shared lock on it, so a file that can be locked exclusively is used by nobody.
namespace LockFileSpace {

// Before the engine opens `databaseFile` with its lock folder `folder`: makes the engine's
// files of that database (and the process-wide ones) whole, or fills the holes of those
// in use. A database file still to be created cannot be named yet; then the disk must
// hold at least their size. Throws DbError when the disk has no room.
void reserve(const QString &folder, const QString &databaseFile);

// After the engine opened a database: fills the holes of every file in the folder (the
// engine may have made files the reservation does not know). Throws DbError when the disk
// has no room.
void secure(const QString &folder);

// After the engine could not open the database: removes its reserved files again when no
// process uses them.
void release(const QString &folder, const QString &databaseFile);

// The message of a refusal for want of space.
QString noSpaceText(const QString &folder);

} // namespace LockFileSpace

} // namespace ursa::db
