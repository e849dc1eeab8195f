#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class PlanDescriptions;
class PlanDocument;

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

// ИтогПечати: what a print run did.
struct ИтогПечати {
    QStringList документы;   // the documents written, in section and instance order
    QStringList ошибки;      // one Russian line per failure, naming the file
    QStringList замечания;   // one line per remark on a document written as it should be, naming it
    bool отменена = false;   // the user cancelled the print while its documents were made
};

// What the document being made says of itself: faults of what it holds (a raster left out, a
// drawing beyond its frame, an empty drawing) and remarks on how its drawing is labelled (names of
// near points printed together, a label over another or cut by the frame).
struct ЗамечанияДокумента {
    QStringList ошибки;
    QStringList замечания;
};

// A document made in the working folder of a run.
struct СделанныйДокумент {
    QString файл;
    QString имя;                   // the final file name
    ЗамечанияДокумента замечания;  // told with the name the document is saved under
};

// The steps of a run through the files and the office suite.
// The documents' folder, made when missing: false, said to the engineer, when nothing can be
// written there.
bool папкаДляЗаписи(const QString& папка);
// The word-processor templates turned into OpenDocument, all in one run: each template's
// converted file, empty for one that failed.
QHash<QString, QString> перевестиШаблоны(const QStringList& перевести, const QString& work);
// A document's remarks name the file the engineer finds: the copy it was saved as.
void ДобавитьЗамечания(ИтогПечати& итог, const QString& имя, const ЗамечанияДокумента& замечания);
// The documents made converted to the office's format, in one run; one that failed is told with
// its remarks and left out.
QList<СделанныйДокумент> ПреобразоватьДокументы(ИтогПечати& итог, const QList<СделанныйДокумент>& сделанные,
                                              const QString& расширение, const QString& work);
// The PDF of every document saved, beside it under a name no other file has.
void СохранитьPDF(ИтогПечати& итог, const QStringList& рабочие, const QString& work);
