#pragma once

#include <QString>

// The last folders of the file dialogs and the drawing's line width, kept in the settings
// store (section "User") between runs: the main window reads them when it loads and writes
// them when it closes; the dialogs read and update them (the plan commands through their
// environment's ПапкаПланаПоследняя).
struct ПапкиПользователя {
    QString ПапкаПланаПоследняя;     // sOpenPath
    QString ПапкаРастровПоследняя;   // sOpenRisPath
    QString ПапкаИмпорта;            // sImpPath
    QString ПапкаЭкспортаПоследняя;  // sExpPath
    QString ПапкаФайловПоследняя;    // sTmpPath
    QString ПапкаXMLПоследняя;       // sOpenXMLPath
    QString ПапкаZIPПоследняя;       // sOpenZIPPath
    QString ТолщинаЛинии;            // sTxtLineW

    // Reads every key; an absent key gives its default under the program folder
    // ("Планы", "Растры", "Импорт", "Экспорт", "Шаблоны", "Экспорт", "Архив") and "0,25".
    void Прочитать();
    // Writes every key.
    void Записать() const;
};

// The program-wide set.
ПапкиПользователя& папкиПользователя();
