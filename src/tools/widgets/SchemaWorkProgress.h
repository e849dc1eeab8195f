#pragma once

#include <QString>

#include <atomic>
#include <functional>

class QWidget;

// Runs a piece of the schema analyser's work (the compile, a search, the count and the building
// of a branch) on a thread of its own while the program's windows go on working; work that takes
// longer than a moment shows a modal progress window (the program's name, `текст`, a running
// bar and «Отмена») whose «Отмена», Escape or close button sets the flag the work watches.
// True once the work is done; false as soon as the user cancelled: the window's thread never
// waits for the work to stop. The thread then is let go with what it owns; `послеОтмены`, when
// given, is called on the window's thread once the work has ended (as long as `parent` lives),
// so that what the work reads can be used again. A progress window that is not `модально`
// leaves the other windows free (the window of the work keeps its own controls still): its
// owner's close button then works, and rejecting the progress window (found by its name
// "schemaCompileProgress" among `parent`'s children) stops the work as «Отмена» does.
bool выполнитьСОжиданием(const std::function<void(const std::atomic<bool>& отмена)>& работа, QWidget* parent,
                         const QString& текст, const std::function<void()>& послеОтмены = {}, bool модально = true);
