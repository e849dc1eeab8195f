/*
 * Prints the marked section instances of a plan as documents of the chosen office program.
 * Напечатать leads the run: it reads the settings, has сделатьДокументы make OpenDocument files in
 * a temporary folder, converts them for Word or Excel, moves them to the print folder, adds PDFs
 * if asked, and then prints or opens the result. документРаздела makes one document and collects
 * its remarks in m_замечания, which is emptied before each document. Failures of single documents
 * gather in ИтогПечати while the rest go on, and СообщитьИтог tells them all at the end.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <array>
#include <cmath>
#include <functional>
#include <numeric>

#include "print/PlanPrinting.h"

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "drawing/DrawingPicture.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/DrawingTableList.h"
#include "drawing/LabelPlacementMemory.h"
#include "drawing/LabelStyles.h"
#include "drawing/DrawingModel.h"
#include "drawing/PlanDrawingSource.h"
#include "geometry/PlaneGeometry.h"
#include "geometry/NeighbourPoints.h"
#include "geometry/PointSet.h"
#include "geometry/TableContours.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PointCoordinates.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/DocumentOpener.h"
#include "platform/FailureText.h"
#include "platform/OfficeConverter.h"
#include "platform/Paths.h"
#include "platform/ProcessRunner.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"
#include "print/DocumentPictures.h"
#include "print/DrawingScale.h"
#include "print/OdfDocument.h"
#include "print/PrintTemplates.h"
#include "print/PrintedFields.h"
#include "print/TemplateFill.h"
#include "print/TemplateFrameSize.h"
#include "print/TemplateFrames.h"
#include "print/TemplateText.h"

namespace {

// Writer leaves the switch for the common return, so "odt" is also the answer for a value outside
// the enumeration.
QString расширениеОфиса(ОфисПечати офис) {
    switch (офис) {
    case ОфисПечати::Word:
        return QStringLiteral("doc");
    case ОфисПечати::Excel:
        return QStringLiteral("xls");
    case ОфисПечати::Writer:
        break;
    }
    return QStringLiteral("odt");
}

// The run's end told: the status counts what was saved and what failed or is remarked, one box
// tells the failures, the remarks and the documents the desktop could not show.
void СообщитьИтог(const ИтогПечати& итог, const QStringList& неПоказаны, int неОткрыто, bool неОтправлены,
                  qsizetype ошибокСохранения) {
    // `ошибокСохранения` was counted before opening and printing began, so the documents not
    // opened or not sent appear in the status under their own words and not again as errors.
    QString итоговая = QStringLiteral("Печатных документов сохранено: %1").arg(итог.документы.size());
    if (неОткрыто > 0)
        итоговая += QStringLiteral(", не открыто: %1").arg(неОткрыто);
    if (неОтправлены)
        итоговая += QStringLiteral(", не отправлены на печать");
    if (ошибокСохранения > 0)
        итоговая += QStringLiteral(", ошибок: %1").arg(ошибокСохранения);
    if (!итог.замечания.isEmpty())
        итоговая += QStringLiteral(", замечаний: %1").arg(итог.замечания.size());
    statusSink().showStatus(итоговая);
    // A document written that the desktop could not show is no failure of the print: it is said
    // apart, with where the document is. Remarks on documents written as they should be are no
    // failure either: they come under their own heading, and alone they are information.
    QStringList сообщение;
    // Each document not shown has exactly one line in итог.ошибки and one in `неПоказаны`, so any
    // surplus is a real failure. With 3 errors and 2 documents not shown, one failure remains and
    // the box becomes a warning.
    const bool ошибкиПечати = итог.ошибки.size() > неПоказаны.size();
    if (ошибкиПечати)
        сообщение << QStringLiteral("При печати возникли ошибки:");
    // Lines about documents not opened are left out here, as they are listed below with their
    // paths. They are known by their ending, which must stay the same as in the text Напечатать
    // writes.
    for (const QString& line : std::as_const(итог.ошибки))
        if (!line.endsWith(QStringLiteral("записан, но не открыт.")))
            сообщение << line;
    if (!итог.замечания.isEmpty()) {
        if (!сообщение.isEmpty())
            сообщение << QString();
        сообщение << QStringLiteral("При печати есть замечания:") << итог.замечания;
    }
    if (!неПоказаны.isEmpty()) {
        if (!сообщение.isEmpty())
            сообщение << QString();
        сообщение << (неПоказаны.size() == 1
                          ? QStringLiteral("Документ записан, но показать его не удалось: не найдена программа для "
                                           "просмотра таких документов или она не запустилась. Откройте файл сами:")
                          : QStringLiteral("Документы записаны, но показать их не удалось: не найдена программа для "
                                           "просмотра таких документов или она не запустилась. Откройте файлы сами:"))
                  << неПоказаны;
    }
    // A run with nothing to remark shows no box, only the status.
    if (!сообщение.isEmpty())
        prompter().message(сообщение.join(QStringLiteral("\r\n")), MessageButtons::Ok,
                           ошибкиПечати ? MessageIcon::Warning : MessageIcon::Information);
}

}  // namespace

// The printing step is held in m_принтер and starts as ПечатьНаПринтере. Напечатать calls it only
// through this member.
ПечатьПлана::ПечатьПлана(PlanDocument& план, PlanDescriptions& описания, const ТаблицаРастров& растры, QString имяПлана)
    : m_план(план), m_описания(описания), m_растры(растры), m_имяПлана(std::move(имяПлана)),
      m_принтер(&ПечатьПлана::ПечатьНаПринтере) {}

// Pairs of section index (from 0) and instance number (from 1), in section order and then by
// instance; the documents are made in this order. An instance is taken only if both of its flags
// are set, and numbers above МаксЭкземпляров are not looked at.
QList<std::pair<int, int>> ПечатьПлана::Отмеченные(int версияXML) const {
    QList<std::pair<int, int>> result;
    for (int s = 0; s < ЧислоРазделов; ++s) {
        if (!РазделПечатается(РазделКлюч(s), версияXML))
            continue;
        for (int n = 1; n <= std::min(m_план.ЧислоЭкземпляров(s), МаксЭкземпляров); ++n)
            if (m_план.ЭкземплярыРазделов(s, n) && m_план.ПечатьЭкземпляров(s, n))
                result.append({s, n});
    }
    return result;
}

// An empty answer means that the program builds the form itself. A drawing section without a
// template of its own gets the shipped one, except for Excel, whose sheets are built without
// templates.
QString ПечатьПлана::шаблонРаздела(int раздел, int экземпляр, ОфисПечати офис) const {
    const int поле = m_описания.НомерЗакладки(QStringLiteral("ШБ") + QString(РазделЯрлык(раздел)).remove(u'*'));
    QString путь = поле < 0 ? QString() : m_план.value(НомерЭлемента(экземпляр, поле)).trimmed();
    if (!путь.isEmpty()) {
        путь = Paths::resolveStoredPath(путь, ШаблоныПечати::ПапкаШаблонов());
        const QString found = ШаблоныПечати::НайтиФайлШаблона(путь);
        // A path that was not found is returned as it is, not as an empty one. Otherwise the
        // section would be printed in the program's own form, and the missing template would go
        // unsaid.
        return found.isEmpty() ? путь : found;
    }
    if (офис != ОфисПечати::Excel && РазделЧертеж(раздел)) {
        ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
        return ШаблоныПечати::НайтиФайлШаблона(
            Paths::join(ШаблоныПечати::ПапкаШаблонов(), РазделКлюч(раздел) + QStringLiteral(".ott")));
    }
    return {};
}

// Three ways to make the document: a spreadsheet for Excel, a filled template when `готовыйШаблон`
// is given, and otherwise the paper form as text. Remarks are added to m_замечания, which the
// caller must empty beforehand; a false return comes with the reason in `error`.
bool ПечатьПлана::документРаздела(int раздел, int экземпляр, ОфисПечати офис, const QString& путь,
                                  const QString& готовыйШаблон, QString* error) {
    QStringList РазделыРамок;
    QStringList СловаРамок;
    СписокРамок(РазделыРамок, СловаРамок);
    QStringList слова;
    // СписокРамок fills two parallel lists, section key and frame word at the same index. Only the
    // words of this section are kept.
    for (int j = 0; j < РазделыРамок.size(); ++j)
        if (РазделыРамок[j] == РазделКлюч(раздел))
            слова << СловаРамок[j];
    // A formed plot's row of adjacent plots that names points the plot does not have prints as it
    // stands, and is said.
    if (раздел == РазделОбразуемыеУчастки)
        for (const QString& строка : ЗамечанияСмежныхОбразуемого(m_план, экземпляр))
            m_замечания.замечания << QStringLiteral("«%1»: %2").arg(НадписьБезМеток(m_описания.ЗаклНадпись(
                                                                          m_описания.НомерЗакладки(QStringLiteral("ОУСведСмеж")))),
                                                                      строка);
    // A field that states what the instance's points do not give prints as it stands, and is said.
    if (m_проверкаПолей)
        for (const auto& [поле, замечание] : m_проверкаПолей(раздел, экземпляр))
            m_замечания.замечания << QStringLiteral("«%1»: %2").arg(НадписьБезМеток(m_описания.ЗаклНадпись(поле)),
                                                                      замечание);
    // A drawing section whose frames all stay empty says so: the engineer copies the
    // coordinates into its tables first.
    bool рамкиСпрошены = false;
    bool всеПусты = true;  // every frame asked had nothing to draw
    // Handed to the code that lays out the document, which calls it with a frame's word and size.
    // Besides returning the picture it keeps the two flags: a single frame with something to draw
    // turns `всеПусты` false for good.
    const auto рисунки = [&](const QString& слово, double w, double h) {
        bool нечего = false;
        std::optional<РисунокРамки> рисунок = РисунокРамкиРаздела(m_план, m_описания, m_растры, раздел, экземпляр,
                                                                  слово, w, h, &m_замечания.ошибки, &нечего,
                                                                  &m_замечания.замечания);
        рамкиСпрошены = true;
        всеПусты = всеПусты && нечего;
        return рисунок;
    };
    // To be called only after the frames have been asked for. `всеПусты` starts true, so
    // `рамкиСпрошены` is needed to keep a document that asked for no frame from being reported as
    // an empty drawing.
    const auto пустойЧертеж = [&] {
        if (РазделЧертеж(раздел) && рамкиСпрошены && всеПусты)
            m_замечания.ошибки << ЗамечаниеПустогоЧертежа(раздел);
    };

    if (офис == ОфисПечати::Excel) {
        // A form on A4 as the text form is, a drawing on the A2 sheet.
        ДокументODF лист(ДокументODF::Вид::ЭлектроннаяТаблица, РазделЧертеж(раздел)
                                                                  ? РазметкаСтраницы{420, 594, 10, 10, 10, 10}
                                                                  : РазметкаСтраницы{});
        if (!РазделЧертеж(раздел)) {
            БумажнаяФорма(лист, m_план, m_описания, раздел, экземпляр, m_настройки.прочерки);
            m_замечания.ошибки << лист.Замечания();
        } else {
            // A drawing sheet as the A2 drawing template is: the title, the scale and the picture.
            лист.ДобавитьЗаголовок(ЗаголовокРаздела(раздел));
            // The point sketches go through their own layout, which takes the list of frame words;
            // the other drawing sections need only the picture callback.
            if (раздел == РазделАбрисыТочек)
                АбрисыНаЛисте(лист, слова, рисунки);
            else
                ЧертежНаЛисте(лист, рисунки);
            пустойЧертеж();
        }
        return лист.Записать(путь, error);
    }
    if (!готовыйШаблон.isEmpty()) {
        ШаблонТекста движок(m_план, m_описания);
        const bool заполнен = ЗаполнитьШаблон(готовыйШаблон, путь, движок, m_описания, слова, рисунки, error);
        // A template that could not be filled is reported through `error`, so the remark on an
        // empty drawing is added only after success.
        if (заполнен)
            пустойЧертеж();
        return заполнен;
    }
    ДокументODF документ;
    БумажнаяФорма(документ, m_план, m_описания, раздел, экземпляр, m_настройки.прочерки);
    return документ.Записать(путь, error);
}

// Works in two passes over the marked instances. The first finds their templates, so that the Word
// ones can be converted together; the second makes the documents. An instance whose template or
// document fails is noted in `итог` and skipped.
QList<СделанныйДокумент> ПечатьПлана::сделатьДокументы(ОфисПечати офис, const QList<std::pair<int, int>>& отмеченные,
                                                     const QString& work, ИтогПечати& итог) {
    // The word-processor templates are turned into OpenDocument first, all in one run.
    QList<QString> шаблоны;
    QStringList перевести;
    for (const auto& [s, n] : отмеченные) {
        const QString t = офис == ОфисПечати::Excel ? QString() : шаблонРаздела(s, n, офис);
        // Appended even when empty, because the second pass reads the list by the index of the
        // instance.
        шаблоны.append(t);
        const QString ext = QFileInfo(t).suffix().toLower();
        // Instances may share a template, and it is converted once: three instances with the same
        // .dotx give one entry.
        if ((ext == u"doc" || ext == u"dot" || ext == u"docx" || ext == u"dotx") && !перевести.contains(t))
            перевести << t;
    }
    const QHash<QString, QString> переведенные = перевестиШаблоны(перевести, work);

    // The documents, made in the working folder under their final base names.
    const QString рабочееРасширение = офис == ОфисПечати::Excel ? QStringLiteral("ods") : QStringLiteral("odt");
    const auto сЗамечаниями = [&итог](const QString& имя, const ЗамечанияДокумента& замечания) {
        ДобавитьЗамечания(итог, имя, замечания);
    };
    QList<СделанныйДокумент> сделанные;
    QDir(work).mkpath(QStringLiteral("made"));
    for (int i = 0; i < отмеченные.size(); ++i) {
        const auto [s, n] = отмеченные[i];
        const QString имя = ИмяПечатногоДокумента(m_имяПлана, s, n, расширениеОфиса(офис));
        QString шаблон = шаблоны[i];
        if (!шаблон.isEmpty()) {
            const QString ext = QFileInfo(шаблон).suffix().toLower();
            // A template that was sent for conversion is replaced by its OpenDocument form, and an
            // empty value means that the conversion failed. Any other template must exist and be
            // .ott or .odt already.
            if (переведенные.contains(шаблон)) {
                шаблон = переведенные.value(шаблон);
                if (шаблон.isEmpty()) {
                    итог.ошибки << QStringLiteral("%1: шаблон \"%2\" не удалось преобразовать.").arg(имя, шаблоны[i]);
                    continue;
                }
            } else if (!QFileInfo(шаблон).isFile()) {
                итог.ошибки << QStringLiteral("%1: не найден файл шаблона \"%2\".").arg(имя, шаблон);
                continue;
            } else if (ext != u"ott" && ext != u"odt") {
                итог.ошибки << QStringLiteral("%1: тип файла шаблона \"%2\" не подходит для печати.").arg(имя, шаблон);
                continue;
            }
        }
        // The working file has the base name of the final document but an OpenDocument extension:
        // "План.doc" is made as "План.odt" and "План.xls" as "План.ods".
        const QString файл = Paths::join(Paths::join(work, QStringLiteral("made")),
                                         QFileInfo(имя).completeBaseName() + u'.' + рабочееРасширение);
        QString ошибка;
        // Remarks belong to one document; without this reset those of the previous instance would
        // be repeated under the next name.
        m_замечания = {};
        const bool сделан = документРаздела(s, n, офис, файл, шаблон, &ошибка);
        // A failed document has no entry in `сделанные` to carry its remarks, so they go to the
        // run's result at once.
        if (!сделан) {
            сЗамечаниями(имя, m_замечания);
            итог.ошибки << QStringLiteral("%1: %2").arg(имя, ошибка);
            continue;
        }
        // The remarks travel with the document and are told later, when the name it is finally
        // saved under is known.
        сделанные.append({файл, имя, m_замечания});
    }

    return сделанные;
}

// An early return leaves the result without documents. The order of the stages matters: PDFs are
// made from documents already placed, and opening or printing comes last, so that its failures are
// not counted as failures to save.
ИтогПечати ПечатьПлана::Напечатать(ОфисПечати офис) {
    ИтогПечати итог;
    // Read anew for each run and before the sections are made, since документРаздела takes the
    // dash setting from here.
    m_настройки = ПрочитатьНастройкиПечати(m_план, m_описания);
    const QList<std::pair<int, int>> отмеченные = Отмеченные(m_описания.ВерсияXML());
    if (отмеченные.isEmpty()) {
        prompter().message(QStringLiteral("Не выбрано ни одного раздела для печати."), MessageButtons::Ok,
                           MessageIcon::Information);
        return итог;
    }
    const QString папка = m_настройки.папка;
    // The print folder is checked before any document is made, so that the work is not done for a
    // folder that cannot take it.
    if (!папкаДляЗаписи(папка))
        return итог;
    // Holds the templates, documents and conversions of this run. QTemporaryDir deletes it on
    // leaving the function, so nothing that must outlast the run may stay there.
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/tessera-print-XXXXXX"));
    if (!work.isValid()) {
        prompter().message(СПодробностями(QStringLiteral("Не удается создать временную папку для печати в \"%1\"")
                                              .arg(QDir::toNativeSeparators(QDir::tempPath())),
                                          work.errorString()),
                           MessageButtons::Ok, MessageIcon::Warning);
        return итог;
    }
    statusSink().showStatus(QStringLiteral("Идет подготовка печатных документов..."));

    QList<СделанныйДокумент> сделанные = сделатьДокументы(офис, отмеченные, work.path(), итог);

    // Word and Excel: one conversion for all.
    if (офис != ОфисПечати::Writer && !сделанные.isEmpty())
        сделанные = ПреобразоватьДокументы(итог, сделанные, расширениеОфиса(офис), work.path());

    // The documents in their folder, each under a name no other file has.
    QStringList рабочие;
    for (const СделанныйДокумент& с : сделанные) {
        const QString куда = СвободноеИмяДокумента(Paths::join(папка, с.имя));
        QString ошибка;
        // A document that could not be placed keeps its remarks under the intended name and joins
        // neither list, so it gets no PDF and is not opened; the others go on.
        if (!ПоместитьДокумент(с.файл, куда, &ошибка)) {
            ДобавитьЗамечания(итог, с.имя, с.замечания);
            итог.ошибки << ошибка;
            continue;
        }
        // The remarks name the file as it was saved, which may differ from с.имя when that name
        // was taken.
        ДобавитьЗамечания(итог, QFileInfo(куда).fileName(), с.замечания);
        итог.документы << куда;
        рабочие << с.файл;
    }

    // PDF beside them.
    if (m_настройки.pdf && !рабочие.isEmpty())
        СохранитьPDF(итог, рабочие, work.path());

    // The documents saved are told apart from those the desktop could not open or print.
    const qsizetype ошибокСохранения = итог.ошибки.size();
    int неОткрыто = 0;
    QStringList неПоказаны;
    bool неОтправлены = false;
    if (!итог.документы.isEmpty()) {
        QString ошибка;
        // Printing replaces opening: with automatic printing on, the documents are not shown on
        // the desktop.
        if (m_настройки.автоПечать) {
            if (!m_принтер(итог.документы, &ошибка)) {
                итог.ошибки << ошибка;
                неОтправлены = true;
            }
        } else {
            for (const QString& d : std::as_const(итог.документы))
                if (!documentOpener().openDocument(d)) {
                    // СообщитьИтог recognises this line by its ending and counts one such line for
                    // each entry of `неПоказаны`. Change the wording in both places, and keep the
                    // two additions together.
                    итог.ошибки << QStringLiteral("Документ \"%1\" записан, но не открыт.").arg(d);
                    неПоказаны << d;
                    ++неОткрыто;
                }
        }
    }
    СообщитьИтог(итог, неПоказаны, неОткрыто, неОтправлены, ошибокСохранения);
    return итог;
}

// Asks CUPS for the default printer with "lpstat -d", then hands all files to one LibreOffice run.
// The outcome is one for the whole list: a failure is reported with the names of all files.
bool ПечатьПлана::ПечатьНаПринтере(const QStringList& файлы, QString* error) {
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    QString printer;
    if (!lpstat.isEmpty()) {
        ProcessRunner::Options options;
        options.timeoutMs = 10000;
        const ProcessResult r = ProcessRunner::run(lpstat, {QStringLiteral("-d")}, options);
        const QString out = QString::fromUtf8(r.output);
        const int colon = out.indexOf(u':');
        // The name is what follows the first colon: "system default destination: Office" gives
        // "Office". When lpstat is absent, fails or knows no default, `printer` stays empty and
        // the next check reports it.
        if (r.started && r.exitCode == 0 && colon >= 0 && !out.contains(QStringLiteral("no system default")))
            printer = out.mid(colon + 1).trimmed();
    }
    QStringList names;
    for (const QString& f : файлы)
        names << QFileInfo(f).fileName();
    if (printer.isEmpty()) {
        if (error)
            *error = QStringLiteral("Документы не отправлены на печать: принтер по умолчанию не найден (%1).")
                         .arg(names.join(QStringLiteral(", ")));
        return false;
    }
    // Looked for only once a printer is known, so with both lacking the user is told about the
    // printer first.
    const std::optional<QString> soffice = OfficeConverter::program();
    if (!soffice) {
        if (error)
            *error = OfficeConverter::missingMessage();
        return false;
    }
    // "--pt" takes the printer name first and the files after it, so the name must be the last
    // argument before they are added.
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                          QStringLiteral("--pt"), printer};
    // Absolute paths do not depend on the folder LibreOffice is started in.
    for (const QString& f : файлы)
        arguments << QFileInfo(f).absoluteFilePath();
    const ProcessResult r = OfficeConverter::runWaiting(*soffice, arguments, {});
    if (!r.succeeded()) {
        if (error)
            *error = QStringLiteral("Документы не отправлены на печать (%1): %2")
                         .arg(names.join(QStringLiteral(", ")),
                              r.error.isEmpty() ? QStringLiteral("ошибка LibreOffice") : r.error);
        return false;
    }
    return true;
}
