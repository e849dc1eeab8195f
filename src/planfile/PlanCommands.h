#pragma once

#include <QString>

#include "platform/Prompter.h"

class СредаПлана;

// The commands of the plan file: open from the file dialog or the recent-plan list, save,
// save as, and the question whether to save a changed plan. Messages and status texts go
// through the prompter and the status sink; the file dialogs through the file chooser.
namespace КомандыПлана {

// The plan file of a plan name as the plan name box shows it: a name without a folder is
// taken from the plans folder under the program folder, or, with "all files in one
// folder" ticked, from the folder of the field "МППутьПлана"; ".vmr" is added unless the
// name ends with the plan extension.
QString ПутьФайлаПлана(СредаПлана& среда, const QString& planName);

// The name the plan name box shows for a plan file: the bare name for a plan of the plans
// folder (or any plan, with "all files in one folder" ticked), otherwise the path without
// its extension.
QString ИмяПланаДляФайла(СредаПлана& среда, const QString& path);

// The beginning of every status text of a save that wrote the plan (the status bar's report,
// which a later change of the plan takes away).
inline const QString ФайлУспешноСохранен = QStringLiteral("Файл успешно сохранен.");

// The plan writer of the save command: writes the plan under `planName` (composed by
// ПутьФайлаПлана). A name with a character a file name may not hold is refused with its
// warning: the name part (the whole name unless it is an absolute path) may hold neither
// "/" nor NUL nor a character Windows forbids, so a typed name never makes folders. When
// the file exists and is not the one the plan was opened from or last saved to, the user
// is asked before it is replaced (default No; No saves nothing). When it is that file and
// it changed since it was read or last written (PlanFileStamp.h), the user is asked whether
// to replace it, save the plan elsewhere or not save (default: not replacing). A write that
// fails is reported and leaves the previous file whole (a file or folder that refuses writing
// offers "Сохранить как..."); a folder that takes no new file gets the
// file written in place after a copy is kept (PlanWriter.h), which the status bar names. When it does
// not save and `quiet` is not set, the status bar reads "Не сохранено.". A plan of the plans
// folder named like one of the template plans (TemplatePlans.h) is saved under a free name
// "План N" instead, so the template stays a template. After a save:
// the plan has no unsaved changes, its name and folder are the saved file's, it is first
// in the recent list, and the side files are brought up to date.
bool Сохранить(СредаПлана& среда, const QString& planName, bool quiet = false);

// After a plan file was opened by the user (a file dialog, the recent list, the command line,
// another window): when another running copy of the program has the same file open, a
// warning says so; the plan's file is marked as open here (PlanLock.h). Nothing when the
// reader did not take `path`.
void ПослеОткрытия(СредаПлана& среда, const QString& path);

// Puts the open plan first among the recent files (after a save or an import) and shows the list.
void ПланПервымВПоследних(СредаПлана& среда);

// `СохранитьПлан`: the save command (Ctrl+S): the plan under the name in the plan name box.
bool СохранитьПлан(СредаПлана& среда);

// Save as: the user chooses the file (the file dialog asks before an existing file is
// replaced); a cancel saves nothing.
bool СохранитьКак(СредаПлана& среда);

// `СохранитьСпросить`: with unsaved changes, asks whether to save them (Yes, No, Cancel).
// Yes saves, and gives Cancel when the save fails, so the plan is never dropped unsaved;
// without changes nothing is asked and the answer is No.
Answer СохранитьСпросить(СредаПлана& среда);

// `ОткрытьПланИзДиалога`: the open command (Ctrl+O): offers to save the plan, shows the
// file dialog in the folder of the last plan, and opens the chosen file.
void ОткрытьПланИзДиалога(СредаПлана& среда);

// An item of the recent-plan list: offers to save the plan and opens the entry's file (a
// bare name from the plans folder, ".vmr" added unless the entry holds it in any case).
void ОткрытьПоследний(СредаПлана& среда, const QString& entry);

// The plan file named on the command line (the desktop passes the file the user opened
// with the program): the first argument after the program's own name that is no option,
// a "file:" URL taken as its local path, a relative path taken from the current folder;
// "" when there is none.
QString ПланИзКоманднойСтроки(const QStringList& arguments);

}  // namespace КомандыПлана
