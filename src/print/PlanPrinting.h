#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

#include "print/PaperForm.h"
#include "print/PrintSelection.h"
#include "print/PrintedFiles.h"
#include "print/SectionPictures.h"

class PlanDescriptions;
class PlanDocument;
class ТаблицаРастров;

// ПечатьПлана: the print routine. Every instance marked in ПечатьЭкземпляров becomes a document
// of its own, named "<plan> <tab caption without "*">[ <n>].<ext>", in the plan's documents
// folder, through the office suite's route: Writer keeps the .odt, Word converts to .doc and
// Excel writes a sheet converted to .xls (one LibreOffice run for all); with МПДокументыPDF a PDF
// goes beside each document. The documents are then opened in the desktop's program, or sent to
// the default printer when МПАвтоПечать is ticked. Failures are told in one box naming the files
// under «При печати возникли ошибки:» with the warning icon, the other documents written all the
// same; remarks on documents written as they should be (how the drawing's labels are printed)
// under «При печати есть замечания:», with the information icon when there is no failure. The
// plan is read, never changed.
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
    // What an instance's fields state that its own points do not give (an area or its admissible
    // error left from another plot or from a calculation made before the points changed): each
    // field (description index) with its remark. The form prints the field as it stands; the
    // remark is told with the document under the field's caption. Nothing is checked until set.
    using ПроверкаПолей = std::function<QList<std::pair<int, QString>>(int раздел, int экземпляр)>;
    void установитьПроверкуПолей(ПроверкаПолей проверка) { m_проверкаПолей = std::move(проверка); }
    static bool ПечатьНаПринтере(const QStringList& файлы, QString* error);

private:
    bool документРаздела(int раздел, int экземпляр, ОфисПечати офис, const QString& путь,
                         const QString& готовыйШаблон, QString* error);
    QString шаблонРаздела(int раздел, int экземпляр, ОфисПечати офис) const;
    // The documents of the instances made in the working folder under their final base names,
    // the word-processor templates turned into OpenDocument first, all in one run; the failures
    // in `итог`.
    QList<СделанныйДокумент> сделатьДокументы(ОфисПечати офис, const QList<std::pair<int, int>>& отмеченные,
                                              const QString& work, ИтогПечати& итог);

    PlanDocument& m_план;
    PlanDescriptions& m_описания;
    const ТаблицаРастров& m_растры;
    QString m_имяПлана;
    НастройкиПечати m_настройки;
    ЗамечанияДокумента m_замечания;  // what the document being made says, told with its name
    Принтер m_принтер;
    ПроверкаПолей m_проверкаПолей;
};
