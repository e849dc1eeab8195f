#pragma once

#include <atomic>
#include <functional>

class QWidget;

// A reading of the clipboard that may take long (a table of thousands of rows that another program
// hands over, and its HTML to read) done off the window's thread: `чтение` runs on a thread of its
// own while the window's events go on. For a moment the user's input waits, so that a short
// reading shows nothing and no key or click starts another command meanwhile; a reading that
// lasts longer shows a progress window «Чтение буфера обмена...» over `окно`, whose «Отмена» (or
// Escape) sets `стоп`, which the reading looks at as it goes, and the window waits the moment
// the reading takes to stop: no reading outlives the call. True when the reading is done; false
// when the user cancelled.
bool ПрочитатьБуферВФоне(QWidget* окно, const std::function<void()>& чтение, std::atomic<bool>& стоп);
