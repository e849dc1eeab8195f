#pragma once

#include <QString>
#include <QStringList>

class СредаПлана;

// The three fields of section "Содержание" that decide where a plan's file is.
struct ПоляПутиПлана {
    bool одинПуть = false;  // "МПВсеФайлыОдинПуть": all files of the plan in one folder
    QString путьПлана;      // "МППутьПлана": that folder
    QString путьФайлМП;     // "МППутьФайлМП": the folder of plan files otherwise
};

// The fields as the open plan holds them.
ПоляПутиПлана ПоляПутиИзПлана(СредаПлана& среда);

// `ПутьФайлаПлана`: the full path of the plan file that keys a plan's record in the exchange
// log, made of the plan name the main window shows; "" for an empty name, a name with a
// character a file name may not hold, or a bare name with "all files in one folder" ticked
// and no folder. A folder that does not exist gives way to the plans folder, then the program
// folder.
QString ПутьФайлаПлана(const QString& имяПлана, const ПоляПутиПлана& поля);

// `НомерЗапросаПлана`: the registered request number of the plan (the packages of the plan's
// first "send" with "statuscode" "0042" and a number): with `список` every number goes into it,
// newest first, and the result is the last of them; without, the result is the newest. "" when
// the log is not available or has none. Paths compare exactly.
QString НомерЗапросаПлана(const QString& путьПлана, QStringList* список = nullptr);
