#pragma once

#include <QString>

#include <optional>

// The mark a running copy of the program leaves beside the plan file it has open: a hidden
// file ".<plan file name>.lock" in the plan's folder holding the process id and the host name.
// Another copy that opens the same plan finds it and warns the user; the mark goes when the
// plan is closed (another plan, a new plan, the window closed). A mark left by a copy that is
// no longer running (a crash) is taken for none. A folder that takes no new file gets no mark.
namespace ЗамокПлана {

// The path of the mark of a plan file.
QString ПутьЗамка(const QString& planPath);

// The process id of another running copy of the program on this computer (or of any copy on
// another computer) whose mark stands beside the plan file; nothing when there is none, the
// mark is this process's own, or its process is no longer running.
std::optional<qint64> ЗанятДругой(const QString& planPath);

// The plan the program has open is now `planPath` ("" for a plan without a file): the mark of
// the plan held before is removed, and the new one is marked unless another running copy's
// mark stands there (that mark stays as it is).
void Следовать(const QString& planPath);

// Removes this process's mark (the window closes).
void Освободить();

// The warning shown when a plan is opened that another running copy has open.
QString ПредупреждениеОЗанятом(const QString& planPath, qint64 pid);

}  // namespace ЗамокПлана
