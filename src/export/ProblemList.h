#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "platform/Service.h"

#include "export/ExportDocument.h"

// How the exports show the problems of a document before it is written: a window with the
// list and the question whether to write the file anyway (default No). Until a window is
// installed, the list goes into a question of the prompter.
class ПоказЗамечаний {
public:
    virtual ~ПоказЗамечаний() = default;
    // True when the user wants the file written despite the problems. A document that
    // cannot be written at all (`можноЗаписать` false) is only listed: the answer is false.
    virtual bool записатьНесмотряНаОшибки(const QString& заголовок, const std::vector<ExportProblem>& замечания,
                                          bool можноЗаписать = true) = 0;
};

// Where the problem window sends the user who asks to go to a problem's place: the main
// window shows the section instance and gives the field or table cell the focus.
using ПереходКМесту = std::function<void(const ExportOrigin&)>;

// The window the exports use, Service<ПоказЗамечаний>; while there is none, the prompter's
// question.
inline ПоказЗамечаний* ТекущийПоказЗамечаний() { return Service<ПоказЗамечаний>::installed(); }

// The texts of the list and of the question: the heading says what the problems are (values of
// the plan the file cannot take, the schema's, or only files not on disk); the files not on disk
// come last, under their own line.
QString заголовокЗамечаний(const QString& документ, const std::vector<ExportProblem>& замечания);
inline const QString ЗаголовокНенайденныхФайлов = QStringLiteral("Приложенные файлы не найдены на диске:");
// The problems in the order they are listed: the schema's first, then the files not on disk.
std::vector<ExportProblem> ПорядокЗамечаний(const std::vector<ExportProblem>& замечания);
inline const QString ВопросЗаписи = QStringLiteral("Записать файл, несмотря на ошибки?");
inline const QString ЗаписьНевозможна =
    QStringLiteral("Файл не может быть записан: исправьте отмеченные сведения и повторите выгрузку.");
