#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "print/PrintSelection.h"

class PlanDescriptions;
class PlanDocument;
class ТаблицаРастров;
class ДокументODF;
struct РисунокРамки;

// The print routine: every instance marked in ПечатьЭкземпляров becomes a document of its
// own, named "<plan> <tab caption without "*">[ <n>].<ext>", in the plan's documents folder.

// The print settings of the plan's `Содержание` fields.
struct НастройкиПечати {
    QString папка;             // МППутьДокументы, else "Документы" of the program folder
    bool автоПечать = false;   // МПАвтоПечать
    bool pdf = false;          // МПДокументыPDF
    bool прочерки = false;     // МППечататьПрочерки
};
НастройкиПечати ПрочитатьНастройкиПечати(const PlanDocument& план, PlanDescriptions& описания);

// "<plan> <caption>[ <n>].<extension>": the caption without "*", the number from instance 2.
QString ИмяПечатногоДокумента(const QString& имяПлана, int раздел, int экземпляр, const QString& расширение);
// The path when no file has it; else the same name with " (N)" before the extension, N one
// above the highest copy number there, so the newest copy always has the highest number.
QString СвободноеИмяДокумента(const QString& путь);
// Puts a file made in a working folder at its place (a copy beside it renamed over, so the
// place never holds half a file); false with the reason.
bool ПоместитьДокумент(const QString& откуда, const QString& куда, QString* error = nullptr);
// The plan's name from the plan name box: its last component.
QString ИмяПланаДляПечати(const QString& textFile);

// The paper form of a section instance that has no template: its title; its filled fields in
// description order as caption (without "!" and "*") and value (the readable text of a part
// printed as a heading goes under it without its caption again); each table under its caption
// with its column captions as a header repeated on every page and its non-empty rows
// numbered from 1. With `прочерки` empty fields and cells print "-".
void БумажнаяФорма(ДокументODF& документ, const PlanDocument& план, PlanDescriptions& описания, int раздел,
                   int экземпляр, bool прочерки);

// The line under a frame's picture: "Масштаб 1:N", for a sketch's box ("АбрисА" ...) with the
// sketch's letter before it: "Абрис А. Масштаб 1:N".
QString ПодписьМасштабаРамки(const QString& слово, double знаменатель);

// The picture of a drawing frame of a section instance: the ready picture of its picture field
// ("КР<key><word>") when the field holds one; else the drawing at the scale of the section's
// "Масштаб 1:" field (computed from the frame and the drawing's extents when the field is
// empty), with ПодписьМасштабаРамки as the line beneath: for the "Чертеж" frame the whole instance over
// its raster, for a sketch box ("АбрисА" ...) the points and lines of that sketch's own tables.
// The raster is found as the drawing viewer finds it (ФайлРастраДляЗагрузки); one that cannot be
// loaded is left out and named in `ошибки`. Nothing when the frame gets no picture (refusals of
// a ready picture are told by the picture checks); `нечего` is then set when that is because
// the frame has nothing to draw (no ready picture, no point in its tables, no raster). A scale of
// the field larger than the one at which all that is drawn fits (МасштабРисункаВРамку) is kept
// and told in `ошибки`: "Чертеж в масштабе 1:100 не помещается в рамку; нужен масштаб 1:340 или
// мельче (F9 пересчитает)." ("Абрис А ..." for a sketch's box).
std::optional<РисунокРамки> РисунокРамкиРаздела(const PlanDocument& план, PlanDescriptions& описания,
                                               const ТаблицаРастров& растры, int раздел, int экземпляр,
                                               const QString& слово, double ширинаМм, double высотаМм,
                                               QStringList* ошибки = nullptr, bool* нечего = nullptr);

struct ИтогПечати {
    QStringList документы;  // the documents written, in section and instance order
    QStringList ошибки;     // one Russian line per failure, naming the file
};

// Prints the marked instances through the office suite's route: Writer keeps the .odt, Word
// converts to .doc and Excel writes a sheet converted to .xls (one LibreOffice run for all);
// with МПДокументыPDF a PDF goes beside each document. The documents are then opened in the
// desktop's program, or sent to the default printer when МПАвтоПечать is ticked. Failures are
// told in one warning box naming the files; the other documents are written all the same.
// The plan is read, never changed.
class ПечатьПлана {
public:
    ПечатьПлана(PlanDocument& план, PlanDescriptions& описания, const ТаблицаРастров& растры, QString имяПлана);

    ИтогПечати Напечатать(ОфисПечати офис);

    // The instances a run prints: marked, existing and printable, in section and instance order.
    QList<std::pair<int, int>> Отмеченные(int версияXML) const;

    // The printer: sends the files to the default printer; false with the reason when there
    // is none. The default asks CUPS for a default destination and prints with LibreOffice.
    using Принтер = std::function<bool(const QStringList& файлы, QString* error)>;
    void установитьПринтер(Принтер принтер) { m_принтер = std::move(принтер); }
    static bool ПечатьНаПринтере(const QStringList& файлы, QString* error);

private:
    bool документРаздела(int раздел, int экземпляр, ОфисПечати офис, const QString& путь,
                         const QString& готовыйШаблон, QString* error);
    QString шаблонРаздела(int раздел, int экземпляр, ОфисПечати офис) const;

    PlanDocument& m_план;
    PlanDescriptions& m_описания;
    const ТаблицаРастров& m_растры;
    QString m_имяПлана;
    НастройкиПечати m_настройки;
    QStringList m_замечания;  // what the document being made left out, told with its name
    Принтер m_принтер;
};
