#pragma once

#include <functional>

class QWidget;

// A reading of the clipboard that may take long (a table of thousands of rows in the HTML of a
// word processor) done off the window's thread: `чтение` runs on a thread of its own while the
// window's events go on. For a moment the user's input waits, so that a short reading shows
// nothing and no key or click starts another command meanwhile; a reading that lasts longer
// shows a progress window «Чтение буфера обмена...» over `окно`, whose «Отмена» (or Escape) stops
// the wait. True when the reading is done; false when the user cancelled: the reading is let go
// and ends on its own, so `чтение` owns what it uses (a shared pointer, never the caller's stack).
bool ПрочитатьБуферВФоне(QWidget* окно, std::function<void()> чтение);
