#pragma once

#include <QSet>
#include <QString>

#include "plan/PlanFileStamp.h"

// The file of a plan (PlanDocument::файл()), as the main window shows it for the plan it has open.
struct СостояниеФайлаПлана {
    // `TextFile`: the plan's name in the plan name box (at most 250 characters): a bare
    // name for a plan of the plans folder, otherwise the path without the extension.
    QString TextFile = QStringLiteral("План 1");
    // `MainSFile`: the path of the plan file last read.
    QString MainSFile;
    // The plan file last read when lines of it were passed over: before the first save over
    // it a copy is kept in "Резервные копии" of the user's data folder ("" for none).
    QString ФайлСПропусками;
    // The file MainSFile as it was read or last written: a save over it asks first when it
    // has changed since (another window of the program or another program wrote it).
    ОтпечатокФайла отпечаток;
    // The date fields (element numbers) the file read held no line for: they stay empty, and
    // while they are empty the save writes no line for them either, as the file had none.
    QSet<int> датыБезСтроки;
};
