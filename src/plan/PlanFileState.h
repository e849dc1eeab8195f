#pragma once

#include <QString>

// The file of the plan the program has open, as the main window shows it.
struct СостояниеФайлаПлана {
    // `TextFile`: the plan's name in the plan name box (at most 250 characters): a bare
    // name for a plan of the plans folder, otherwise the path without the extension.
    QString TextFile = QStringLiteral("План 1");
    // `MainSFile`: the path of the plan file last read.
    QString MainSFile;
    // `ПапкаПланаПоследняя`: the folder last used for plans ("User"\"sOpenPath").
    QString ПапкаПланаПоследняя;
    // The plan file last read when lines of it were passed over: before the first save over
    // it a copy is kept in "Резервные копии" of the user's data folder ("" for none).
    QString ФайлСПропусками;
};

СостояниеФайлаПлана& файлПлана();
