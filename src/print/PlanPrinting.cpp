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
#include "drawing/LabelStyles.h"
#include "drawing/DrawingModel.h"
#include "drawing/PlanDrawingSource.h"
#include "geometry/PlaneGeometry.h"
#include "geometry/PointSet.h"
#include "geometry/TableContours.h"
#include "model/SectionTable.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/DocumentOpener.h"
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

QString полеСодержания(const PlanDocument& план, PlanDescriptions& описания, const char* ключ) {
    const int d = описания.НомерЗакладки(QString::fromUtf8(ключ));
    return d < 0 ? QString() : план.value(НомерЭлемента(1, d));
}

QString подписьПоля(const QString& надпись) {
    QString s = надпись;
    s.remove(u'!');
    s.remove(u'*');
    return s.trimmed();
}

// A unit of measure kept on its number's line: the blank before it (and inside "кв. м") does not
// break, so that a wrapped row never leaves "м2" alone on a line or at the top of a page.
QString СЕдиницей(QString текст) {
    static const QRegularExpression единица(QStringLiteral(
        "(?<=\\S) (?=(?:кв\\. ?м|м2|м²|м|га)(?:$|[^\\p{L}\\p{N}]))"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression квМ(QStringLiteral("кв\\. м(?=$|[^\\p{L}\\p{N}])"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    текст.replace(единица, QString(QChar(0x00A0)));
    текст.replace(квМ, QStringLiteral("кв.") + QChar(0x00A0) + u'м');
    return текст;
}

// The point tables whose contours a heading row names (a designation and nothing else).
bool таблицаКонтуров(const QString& ключ, int версияXML) {
    for (const ТаблицаЧертежа& т : СписокТаблицЧертежа(версияXML))
        if (!т.стильная && т.точки.compare(ключ, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The signature block that ends the title sheet: the engineer's name under the signature
// line, the plan's date, the place of the stamp.
void БлокПодписи(ДокументODF& документ, const PlanDocument& план, PlanDescriptions& описания, int экземпляр) {
    const auto поле = [&](const char* ключ) {
        const int d = описания.НомерЗакладки(QString::fromUtf8(ключ));
        return d < 0 ? QString() : ТекстЗначенияДляПечати(план.value(НомерЭлемента(экземпляр, d))).trimmed();
    };
    const QString инженер = поле("КИФИО");
    const QString дата = поле("КИДата");
    документ.ДобавитьТаблицу({QStringLiteral("Подпись"), QStringLiteral("Дата"),
                              QStringLiteral("Место для оттиска печати (при наличии) кадастрового инженера")},
                             {{QStringLiteral("\n\n____________________\n") + инженер,
                               QStringLiteral("\n\n") + (дата.isEmpty() ? QStringLiteral("«___» ____________ ____ г.") : дата),
                               QStringLiteral("\n\n\n\n")}},
                             {60, 45, 75}, true);
}

// Column widths of a printed table, in millimetres, sharing `всего` by what the columns hold,
// in three steps of need: no word broken (of the heading or a cell: a coordinate is one word),
// then each cell's text on one line, then the heading on one line. The width is shared out
// step by step: every column gets what the last step met asks for and the rest by what the next
// step would add; with room beyond all three, by the widths of the last.
QList<double> ШириныПоСодержимому(const QStringList& шапка, const QList<QStringList>& строки, double всего) {
    // Characters of the 10 pt table text in the widest of the usual fonts (DejaVu Serif: bold in
    // the heading, digits in the cells) and the cell's padding and borders.
    constexpr double ммНаЗнакШапки = 2.5;
    constexpr double ммНаЗнак = 2.3;
    constexpr double поля = 3;
    const qsizetype графы = шапка.size();
    const auto ширина = [&](qsizetype знаков, double мм) {
        return поля + мм * static_cast<double>(std::max<qsizetype>(знаков, 1));
    };
    const QRegularExpression пробелы(QStringLiteral("\\s+"));
    std::array<QList<double>, 3> шаги{QList<double>(графы, ширина(1, ммНаЗнак)),
                                      QList<double>(графы, ширина(1, ммНаЗнак)),
                                      QList<double>(графы, ширина(1, ммНаЗнак))};
    const auto слова = [&](qsizetype c, const QString& текст, double мм) {
        for (const QString& слово : текст.split(пробелы, Qt::SkipEmptyParts))
            шаги[0][c] = std::max(шаги[0][c], ширина(слово.size(), мм));
    };
    for (qsizetype c = 0; c < графы; ++c) {
        слова(c, шапка[c], ммНаЗнакШапки);
        шаги[2][c] = ширина(шапка[c].size(), ммНаЗнакШапки);
    }
    for (const QStringList& строка : строки) {
        if (строка.size() != графы)
            continue;  // a contour's heading across the table
        for (qsizetype c = 0; c < графы; ++c) {
            слова(c, строка[c], ммНаЗнак);
            for (const QString& line : строка[c].split(u'\n'))
                шаги[1][c] = std::max(шаги[1][c], ширина(line.size(), ммНаЗнак));
        }
    }
    for (qsizetype c = 0; c < графы; ++c) {
        шаги[1][c] = std::max(шаги[1][c], шаги[0][c]);
        шаги[2][c] = std::max(шаги[2][c], шаги[1][c]);
    }
    const auto сумма = [](const QList<double>& l) { return std::accumulate(l.begin(), l.end(), 0.0); };
    QList<double> ширины(графы);
    if (графы == 0)
        return ширины;
    if (сумма(шаги[0]) >= всего) {
        for (qsizetype c = 0; c < графы; ++c)
            ширины[c] = всего * шаги[0][c] / сумма(шаги[0]);
        return ширины;
    }
    for (int k = 0; k < 2; ++k) {
        const double было = сумма(шаги[k]);
        const double будет = сумма(шаги[k + 1]);
        if (будет >= всего) {
            for (qsizetype c = 0; c < графы; ++c)
                ширины[c] = шаги[k][c] + (всего - было) * (шаги[k + 1][c] - шаги[k][c]) / (будет - было);
            return ширины;
        }
    }
    for (qsizetype c = 0; c < графы; ++c)
        ширины[c] = всего * шаги[2][c] / сумма(шаги[2]);
    return ширины;
}

// What the print says of a drawing section none of whose frames has anything to draw, in the
// section's own word: "Чертеж", "Схема", "Абрисы".
QString ЗамечаниеПустогоЧертежа(int раздел) {
    const QString слово = ЗаголовокРаздела(раздел).section(u' ', 0, 0);
    const QString сказуемое = слово == u"Схема"    ? QStringLiteral("не напечатана")
                              : слово == u"Абрисы" ? QStringLiteral("не напечатаны")
                                                   : QStringLiteral("не напечатан");
    return QStringLiteral("%1 %2: в таблицах раздела нет точек.").arg(слово, сказуемое);
}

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


using РисункиРамок = std::function<std::optional<РисунокРамки>(const QString&, double, double)>;

// A picture put on the sheet within its box at its own proportions: where it stands.
QRectF ВставитьРисунок(ДокументODF& лист, const QString& имя, const РисунокРамки& рисунок, const РамкаРисунка& место) {
    const QRectF place = ВписатьРисунок(место, рисунок.ширина, рисунок.высота);
    РамкаДокумента рамка;
    рамка.имя = имя;
    рамка.png = рисунок.данные;
    рамка.x = place.x();
    рамка.y = place.y();
    рамка.ширина = place.width();
    рамка.высота = place.height();
    лист.ДобавитьРамку(рамка);
    return place;
}

// The A2 sheet's frame below the rows of the form, the scale line under the title.
void ЧертежНаЛисте(ДокументODF& лист, const РисункиРамок& рисунки) {
    if (std::optional<РисунокРамки> рисунок = рисунки(QStringLiteral("Чертеж"), 390, 540)) {
        ВставитьРисунок(лист, QStringLiteral("Чертеж"), *рисунок, {5, 20, 390, 540});
        if (!рисунок->подпись.isEmpty())
            лист.ДобавитьАбзац(рисунок->подпись);
    }
}

// The sketches on the A2 sheet as the sketch template has them: a box each, two across and two
// down, each filled one drawn at its own scale with its scale line under it. The boxes are
// taken in order by the sketches that have points.
void АбрисыНаЛисте(ДокументODF& лист, const QStringList& слова, const РисункиРамок& рисунки) {
    constexpr double левый = 5, верх = 20, ширина = 190, высота = 250, промежуток = 10, строкаМасштаба = 8;
    int занято = 0;
    for (const QString& слово : слова) {
        const double x = левый + (занято % 2) * (ширина + промежуток);
        const double y = верх + (занято / 2) * (высота + строкаМасштаба + промежуток);
        const std::optional<РисунокРамки> рисунок = рисунки(слово, ширина, высота);
        if (!рисунок)
            continue;
        ++занято;
        const QRectF place = ВставитьРисунок(лист, слово, *рисунок, {x, y, ширина, высота});
        if (рисунок->подпись.isEmpty())
            continue;
        РамкаДокумента масштаб;
        масштаб.имя = слово + QStringLiteral("Масштаб");
        масштаб.текст = рисунок->подпись;
        масштаб.безКонтура = true;
        масштаб.x = x;
        масштаб.y = place.bottom() + 1;
        масштаб.ширина = ширина;
        масштаб.высота = строкаМасштаба - 1;
        лист.ДобавитьРамку(масштаб);
        if (занято == 4)
            break;
    }
}
// The documents' folder, made when missing: false, said to the engineer, when nothing can be
// written there.
bool папкаДляЗаписи(const QString& папка) {
    QDir().mkpath(папка);
    QTemporaryFile probe(Paths::join(папка, QStringLiteral(".tessera-XXXXXX")));
    if (QFileInfo(папка).isDir() && probe.open())
        return true;
    prompter().message(QStringLiteral("Печатные документы не могут быть сохранены: папка \"%1\" недоступна "
                                      "для записи. Укажите другую папку в поле \"Путь для сохранения "
                                      "печатных документов\" раздела \"Содержание\".")
                           .arg(папка),
                       MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

// The word-processor templates turned into OpenDocument, all in one run: each template's
// converted file, empty for one that failed.
QHash<QString, QString> перевестиШаблоны(const QStringList& перевести, const QString& work) {
    QHash<QString, QString> переведенные;
    if (перевести.isEmpty())
        return переведенные;
    QDir(work).mkpath(QStringLiteral("templates"));
    const QString папка = Paths::join(work, QStringLiteral("templates"));
    const OfficeConverter::Result r = OfficeConverter::convert(перевести, QStringLiteral("odt"), папка);
    for (int i = 0; i < перевести.size(); ++i)
        переведенные.insert(перевести[i], r.outputs.value(i));
    return переведенные;
}

// A document made in the working folder.
struct СделанныйДокумент {
    QString файл;
    QString имя;            // the final file name
    QStringList замечания;  // told with the name the document is saved under
};

// A document's remarks name the file the engineer finds: the copy it was saved as.
void ДобавитьЗамечания(ИтогПечати& итог, const QString& имя, const QStringList& замечания) {
    for (const QString& з : замечания)
        итог.ошибки << QStringLiteral("%1: %2").arg(имя, з);
}

// The documents made converted to the office's format, in one run; one that failed is told with
// its remarks and left out.
QList<СделанныйДокумент> ПреобразоватьДокументы(ИтогПечати& итог, const QList<СделанныйДокумент>& сделанные,
                                              const QString& расширение, const QString& work) {
    QStringList files;
    for (const СделанныйДокумент& с : сделанные)
        files << с.файл;
    QDir(work).mkpath(QStringLiteral("converted"));
    const OfficeConverter::Result r =
        OfficeConverter::convert(files, расширение, Paths::join(work, QStringLiteral("converted")));
    QList<СделанныйДокумент> converted;
    for (int i = 0; i < сделанные.size(); ++i) {
        if (r.outputs.value(i).isEmpty()) {
            ДобавитьЗамечания(итог, сделанные[i].имя, сделанные[i].замечания);
            итог.ошибки << QStringLiteral("%1: %2").arg(сделанные[i].имя,
                                                          r.error.isEmpty() ? QStringLiteral("не преобразован.") : r.error);
        } else {
            converted.append({r.outputs[i], сделанные[i].имя, сделанные[i].замечания});
        }
    }
    return converted;
}

// The PDF of every document saved, beside it under a name no other file has.
void СохранитьPDF(ИтогПечати& итог, const QStringList& рабочие, const QString& work) {
    statusSink().showStatus(QStringLiteral("Идет сохранение документов в формате PDF..."));
    QDir(work).mkpath(QStringLiteral("pdf"));
    const OfficeConverter::Result r = OfficeConverter::convert(рабочие, QStringLiteral("pdf"), Paths::join(work, QStringLiteral("pdf")));
    for (int i = 0; i < рабочие.size(); ++i) {
        const QFileInfo doc(итог.документы[i]);
        if (r.outputs.value(i).isEmpty()) {
            итог.ошибки << QStringLiteral("%1: PDF не создан. %2").arg(doc.fileName(), r.error);
            continue;
        }
        const QString куда = СвободноеИмяДокумента(Paths::join(doc.path(), doc.completeBaseName() + QStringLiteral(".pdf")));
        QString ошибка;
        if (!ПоместитьДокумент(r.outputs[i], куда, &ошибка))
            итог.ошибки << ошибка;
    }
}

}  // namespace

НастройкиПечати ПрочитатьНастройкиПечати(const PlanDocument& план, PlanDescriptions& описания) {
    НастройкиПечати н;
    н.папка = полеСодержания(план, описания, "МППутьДокументы").trimmed();
    if (!н.папка.isEmpty())
        н.папка = Paths::resolveStoredPath(н.папка, ПапкаПрограммы());
    if (н.папка.isEmpty())
        н.папка = Paths::join(ПапкаПрограммы(), ПапкаДокументов);
    н.автоПечать = полеСодержания(план, описания, "МПАвтоПечать") == u"1";
    н.pdf = полеСодержания(план, описания, "МПДокументыPDF") == u"1";
    н.прочерки = полеСодержания(план, описания, "МППечататьПрочерки") == u"1";
    return н;
}

QString ИмяПечатногоДокумента(const QString& имяПлана, int раздел, int экземпляр, const QString& расширение) {
    return имяПлана + u' ' + QString(РазделЯрлык(раздел)).remove(u'*') +
           (экземпляр > 1 ? u' ' + QString::number(экземпляр) : QString()) + u'.' + расширение;
}

QString СвободноеИмяДокумента(const QString& путь) {
    QString newest = путь;
    if (!СледующийНомерКопии(newest))
        return путь;
    const QFileInfo info(путь);
    int n = НомерКопии(newest) + 1;
    QString candidate;
    do {
        candidate = Paths::join(info.path(), info.completeBaseName() + QStringLiteral(" (%1).").arg(n++) + info.suffix());
    } while (QFileInfo::exists(candidate));
    return candidate;
}

bool ПоместитьДокумент(const QString& откуда, const QString& куда, QString* error) {
    const QString part = куда + QStringLiteral(".part");
    QFile::remove(part);
    if (QFile::copy(откуда, part) && QFile::rename(part, куда))
        return true;
    QFile::remove(part);
    if (error)
        *error = QStringLiteral("Не удается записать документ \"%1\": файл занят или папка закрыта для записи.").arg(куда);
    return false;
}

QString ИмяПланаДляПечати(const QString& textFile) {
    QString name = Paths::fileNameOf(textFile.trimmed());
    if (name.endsWith(QStringLiteral(".vmr"), Qt::CaseInsensitive))
        name.chop(4);
    return name.isEmpty() ? ИмяПланаПоУмолчанию : name;
}

void БумажнаяФорма(ДокументODF& документ, const PlanDocument& план, PlanDescriptions& описания, int раздел,
                   int экземпляр, bool прочерки) {
    документ.ДобавитьЗаголовок(ЗаголовокРаздела(раздел));
    QList<QStringList> поля;
    const auto сбросПолей = [&] {
        if (!поля.isEmpty())
            документ.ДобавитьТаблицу({}, поля, {70, 110});
        поля.clear();
    };
    const int first = описания.НачалоРаздела(раздел);
    const int last = описания.НачалоРаздела(раздел + 1);
    // A numbered part of the form kept as a stored record ("4. Сведения о кадастровом инженере")
    // prints its caption as the heading of the fields that hold its readable text.
    static const QRegularExpression частьФормы(QStringLiteral("^\\d+(\\.\\d+)*\\.\\s"));
    QString заголовокЧасти;  // the caption of the last part printed as a heading
    for (int d = first; d < last; ++d) {
        if (описания.ЗаклВид(d) == u"Исправить" && описания.ЗаклРазмер(d).trimmed() != u"0" &&
            частьФормы.match(подписьПоля(описания.ЗаклНадпись(d))).hasMatch()) {
            сбросПолей();
            заголовокЧасти = подписьПоля(описания.ЗаклНадпись(d));
            документ.ДобавитьЗаголовок(заголовокЧасти, 2);
            continue;
        }
        if (!ПолеПечатается(описания, d))
            continue;
        const QString вид = описания.ЗаклВид(d);
        const QString ключ = описания.ЗаклИмя(d);
        const int элемент = НомерЭлемента(экземпляр, d);
        const QString подпись = подписьПоля(описания.ЗаклНадпись(d));
        if (вид == u"Таблица" || вид == u"ТаблицаН") {
            const TextGrid* grid = план.grid(элемент);
            if (!grid || grid->cols() < 2)
                continue;
            QList<int> графы;
            QSet<int> числовые;  // the columns whose numbers print with the decimal comma
            const std::optional<int> start = описания.НомерНачальныйТаблицы(ключ);
            for (int c = 1; c < grid->cols(); ++c) {
                const bool своя = start && *start + c - 1 < описания.columnCount() &&
                                  описания.ГрафТаблица(*start + c - 1).compare(ключ, Qt::CaseInsensitive) == 0;
                if (своя && ЧисловаяГрафаПечати(описания, *start + c - 1))
                    числовые.insert(c);
                if (!своя || описания.ГрафШирина(*start + c - 1) != u"0")
                    графы.append(c);
            }
            // A contour's heading row (its designation alone) prints across the table, unnumbered.
            const bool контуры = таблицаКонтуров(ключ, описания.ВерсияXML());
            QList<QStringList> строки;
            int номер = 0;
            for (int r = 1; r < grid->rows(); ++r) {
                bool empty = true;
                for (int c : графы)
                    empty = empty && ПустоеЗначениеПечати(ТекстЗначенияДляПечати(grid->text(r, c)));
                if (empty)
                    continue;
                if (контуры && !ПустоеЗначениеПечати(grid->text(r, 1)) && СтрокаКонтураПуста(*grid, r)) {
                    строки.append({ТекстЗначенияДляПечати(grid->text(r, 1)).trimmed()});
                    continue;
                }
                QStringList cells{QString::number(++номер)};
                for (int c : графы)
                    cells << СПрочерком(ТекстЗначенияДляПечати(grid->text(r, c), числовые.contains(c)), прочерки);
                строки.append(cells);
            }
            if (строки.isEmpty())
                continue;
            сбросПолей();
            QStringList шапка{QStringLiteral("№")};
            for (int c : графы) {
                QString caption = grid->text(0, c);
                if (caption.trimmed().isEmpty() && start)
                    caption = описания.ГрафНадпись(*start + c - 1);
                шапка << подписьПоля(ТекстДляПечати(caption));
            }
            if (!подпись.isEmpty())
                документ.ДобавитьАбзац(подпись);
            документ.ДобавитьТаблицу(шапка, строки, ШириныПоСодержимому(шапка, строки, 180));
            continue;
        }
        if (!план.hasValue(элемент))
            continue;
        QString value = план.value(элемент);
        if (вид == u"ГалочкаДа" || вид == u"ГалочкаНет")
            value = value == u"1" ? QStringLiteral("Да") : QString();
        value = СПрочерком(ТекстЗначенияДляПечати(value, ЧисловоеПолеПечати(описания, d)), прочерки);
        if (value.isEmpty())
            continue;
        // The readable text of a part printed as a heading goes under that heading, which is not
        // repeated as its caption.
        if (подпись == заголовокЧасти) {
            сбросПолей();
            документ.ДобавитьАбзац(value);
            continue;
        }
        поля.append({СЕдиницей(подпись), СЕдиницей(value)});
    }
    сбросПолей();
    if (раздел == РазделТитульныйЛист)
        БлокПодписи(документ, план, описания, экземпляр);
}

QString ПодписьМасштабаРамки(const QString& слово, double знаменатель) {
    const QString масштаб = QStringLiteral("Масштаб 1:") + QString::number(std::llround(знаменатель));
    if (слово.startsWith(QStringLiteral("Абрис"), Qt::CaseInsensitive) && слово.size() > 5)
        return QStringLiteral("Абрис %1. %2").arg(слово.mid(5), масштаб);
    return масштаб;
}

std::optional<РисунокРамки> РисунокРамкиРаздела(const PlanDocument& план, PlanDescriptions& описания,
                                               const ТаблицаРастров& растры, int раздел, int экземпляр,
                                               const QString& слово, double ширинаМм, double высотаМм,
                                               QStringList* ошибки, bool* нечего) {
    if (нечего)
        *нечего = false;
    const РамкаРисунка рамка{0, 0, ширинаМм, высотаМм};
    const ГотовыйРисунок готовый = ПрочитатьГотовыйРисунок(план, описания, раздел, экземпляр, слово, рамка);
    if (готовый.итог == ГотовыйРисунок::Итог::Готов)
        return РисунокРамки{готовый.данные, готовый.расширение, готовый.ширина, готовый.высота, {}};
    if (готовый.итог == ГотовыйРисунок::Итог::Отказ)
        return std::nullopt;
    // The section's drawing goes into its "Чертеж" frame; a sketch box ("АбрисА" ...) draws the
    // points and lines of its own tables.
    const bool чертеж = слово.compare(QStringLiteral("Чертеж"), Qt::CaseInsensitive) == 0;
    QString фильтр;
    if (!чертеж) {
        for (const ТаблицаЧертежа& т : СписокТаблицЧертежа(описания.ВерсияXML()))
            if (т.точки.compare(слово + QStringLiteral("Точки"), Qt::CaseInsensitive) == 0 &&
                описания.НомерЗакладки(т.точки) >= описания.НачалоРаздела(раздел) &&
                описания.НомерЗакладки(т.точки) < описания.НачалоРаздела(раздел + 1))
                фильтр = т.точки;
        if (фильтр.isEmpty()) {
            if (нечего)
                *нечего = true;
            return std::nullopt;
        }
    }

    // The drawing from the coordinates.
    НаборТочек набор;
    bool found = false;
    const QString подпись = РазделЯрлык(раздел) + (экземпляр > 1 ? QStringLiteral(" (%1)").arg(экземпляр) : QString());
    const ПостроенныйЧертеж построен = ПостроитьМодельЧертежа(набор, план, РазделКлюч(раздел), подпись, found, фильтр);
    const bool построена = построен.построен;
    // A point whose coordinates cannot be read is left out of the drawing and named.
    if (ошибки)
        for (const ТочкаВнеЧертежа& точка : построен.внеЧертежа)
            *ошибки << QStringLiteral("точка не нарисована: ") + ОписаниеТочкиВнеЧертежа(точка);
    // The section's raster lies under its drawing, found as the viewer finds it; one that
    // cannot be loaded is named and neither drawn nor measured.
    РастрРаздела растр = чертеж ? растры.запись(раздел, экземпляр) : РастрРаздела{};
    QImage изображениеРастра;
    if (растр.Зарегистрирован) {
        QImageReader reader(ФайлРастраДляЗагрузки(растр.ФайлРастра));
        изображениеРастра = reader.read();
        if (изображениеРастра.isNull()) {
            if (ошибки)
                *ошибки << QStringLiteral("растр \"%1\" не вставлен в чертеж: %2")
                               .arg(растр.ФайлРастра,
                                    QFileInfo::exists(reader.fileName()) ? reader.errorString()
                                                                         : QStringLiteral("файл не найден"));
            растр.Зарегистрирован = false;
        }
    }
    if (!построена && !растр.Зарегистрирован) {
        if (нечего)
            *нечего = true;
        return std::nullopt;
    }

    // «Условные обозначения» take the bottom of the frame, the drawing the rest; a legend that
    // would take more than half the frame is left out.
    const QList<ОбозначениеЧертежа> обозначения = ОбозначенияЧертежа(набор.ТочкиЧертежа, набор.ЛинииЧертежа);
    const РамкаЧертежаПлана рамкаЧертежа = РамкаЧертежа(план, обозначения, ширинаМм, высотаМм);
    const double высотаЛегенды = рамкаЧертежа.высотаЛегенды;
    if (высотаЛегенды == 0 && !обозначения.isEmpty()) {
        if (ошибки)
            *ошибки << QStringLiteral("условные обозначения (%1) не помещаются в рамку чертежа и не напечатаны.")
                           .arg(обозначения.size());
    }

    double N = 0;
    for (int d = описания.НачалоРаздела(раздел); d < описания.НачалоРаздела(раздел + 1); ++d)
        if (описания.ЗаклНадпись(d).trimmed() == u"Масштаб 1:") {
            QString text = план.value(НомерЭлемента(экземпляр, d)).trimmed();
            text.replace(u',', u'.');
            N = text.toDouble();
        }
    ПараметрыРисункаЧертежа параметры = рамкаЧертежа.параметры;
    // Without a scale of its own the drawing takes the scale at which all it draws, symbols and
    // labels on paper too, fits into the frame. A scale of its own that is larger than that (a
    // stale F9, a typed number) is kept, for the engineer may want it, and said in the errors.
    const double впору = МасштабРисункаВРамку(набор.ТочкиЧертежа, набор.ЛинииЧертежа, растр, параметры);
    if (!(N > 0)) {
        N = впору;
    } else if (впору > 0 && std::llround(N) < std::llround(впору) && ошибки) {
        *ошибки << QStringLiteral("%1 в масштабе 1:%2 не помещается в рамку; нужен масштаб 1:%3 или мельче "
                                  "(F9 пересчитает).")
                       .arg(чертеж ? QStringLiteral("Чертеж") : QStringLiteral("Абрис ") + слово.mid(5),
                            QString::number(std::llround(N)), QString::number(std::llround(впору)));
    }
    параметры.знаменательМасштаба = N;
    const РисунокЧертежа рисунок =
        НарисоватьРисунокЧертежа(набор.ТочкиЧертежа, набор.ЛинииЧертежа, растр, изображениеРастра, параметры);
    if (рисунок.изображение.isNull()) {
        statusSink().showStatus(рисунок.ошибка);
        return std::nullopt;
    }
    const QString названиеЧертежа = QStringLiteral("%1 в масштабе 1:%2")
                                        .arg(чертеж ? QStringLiteral("Чертеж") : QStringLiteral("Абрис ") + слово.mid(5),
                                             QString::number(std::llround(N)));
    if (ошибки && !рисунок.соединенныеПодписи.isEmpty())
        *ошибки << QStringLiteral("%1: имена близких точек подписаны вместе: «%2».")
                       .arg(названиеЧертежа, рисунок.соединенныеПодписи.join(QStringLiteral("», «")));
    if (ошибки && !рисунок.подписиПоверх.isEmpty())
        *ошибки << QStringLiteral("%1: подписи «%2» не поместились между другими и напечатаны поверх них; "
                                  "выберите масштаб крупнее.")
                       .arg(названиеЧертежа, рисунок.подписиПоверх.join(QStringLiteral("», «")));
    QImage изображение = рисунок.изображение;
    if (высотаЛегенды > 0) {
        const РисунокЧертежа легенда = НарисоватьУсловныеОбозначения(обозначения, ширинаМм, параметры.точекНаДюйм,
                                                                      параметры.стилиПодписей[ПодписиТочек]);
        if (!легенда.изображение.isNull()) {
            QImage вместе(изображение.width(), изображение.height() + легенда.изображение.height(), QImage::Format_RGB32);
            if (!вместе.isNull()) {
                вместе.setDotsPerMeterX(изображение.dotsPerMeterX());
                вместе.setDotsPerMeterY(изображение.dotsPerMeterY());
                вместе.fill(Qt::white);
                QPainter painter(&вместе);
                painter.drawImage(0, 0, изображение);
                painter.drawImage(0, изображение.height(), легенда.изображение);
                painter.end();
                изображение = вместе;
            }
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!изображение.save(&buffer, "PNG"))
        return std::nullopt;
    return РисунокРамки{png, QStringLiteral("png"), static_cast<double>(изображение.width()),
                        static_cast<double>(изображение.height()),
                        ПодписьМасштабаРамки(слово, N)};
}

ПечатьПлана::ПечатьПлана(PlanDocument& план, PlanDescriptions& описания, const ТаблицаРастров& растры, QString имяПлана)
    : m_план(план), m_описания(описания), m_растры(растры), m_имяПлана(std::move(имяПлана)),
      m_принтер(&ПечатьПлана::ПечатьНаПринтере) {}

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

QString ПечатьПлана::шаблонРаздела(int раздел, int экземпляр, ОфисПечати офис) const {
    const int поле = m_описания.НомерЗакладки(QStringLiteral("ШБ") + QString(РазделЯрлык(раздел)).remove(u'*'));
    QString путь = поле < 0 ? QString() : m_план.value(НомерЭлемента(экземпляр, поле)).trimmed();
    if (!путь.isEmpty()) {
        путь = Paths::resolveStoredPath(путь, ШаблоныПечати::ПапкаШаблонов());
        const QString found = ШаблоныПечати::НайтиФайлШаблона(путь);
        return found.isEmpty() ? путь : found;
    }
    if (офис != ОфисПечати::Excel && РазделЧертеж(раздел)) {
        ШаблоныПечати::ЗаписатьНедостающиеШаблоны();
        return ШаблоныПечати::НайтиФайлШаблона(
            Paths::join(ШаблоныПечати::ПапкаШаблонов(), РазделКлюч(раздел) + QStringLiteral(".ott")));
    }
    return {};
}

bool ПечатьПлана::документРаздела(int раздел, int экземпляр, ОфисПечати офис, const QString& путь,
                                  const QString& готовыйШаблон, QString* error) {
    QStringList РазделыРамок;
    QStringList СловаРамок;
    СписокРамок(РазделыРамок, СловаРамок);
    QStringList слова;
    for (int j = 0; j < РазделыРамок.size(); ++j)
        if (РазделыРамок[j] == РазделКлюч(раздел))
            слова << СловаРамок[j];
    // A drawing section whose frames all stay empty says so: the engineer copies the
    // coordinates into its tables first.
    bool рамкиСпрошены = false;
    bool всеПусты = true;  // every frame asked had nothing to draw
    const auto рисунки = [&](const QString& слово, double w, double h) {
        bool нечего = false;
        std::optional<РисунокРамки> рисунок = РисунокРамкиРаздела(m_план, m_описания, m_растры, раздел, экземпляр,
                                                                  слово, w, h, &m_замечания, &нечего);
        рамкиСпрошены = true;
        всеПусты = всеПусты && нечего;
        return рисунок;
    };
    const auto пустойЧертеж = [&] {
        if (РазделЧертеж(раздел) && рамкиСпрошены && всеПусты)
            m_замечания << ЗамечаниеПустогоЧертежа(раздел);
    };

    if (офис == ОфисПечати::Excel) {
        // A form on A4 as the text form is, a drawing on the A2 sheet.
        ДокументODF лист(ДокументODF::Вид::ЭлектроннаяТаблица, РазделЧертеж(раздел)
                                                                  ? РазметкаСтраницы{420, 594, 10, 10, 10, 10}
                                                                  : РазметкаСтраницы{});
        if (!РазделЧертеж(раздел)) {
            БумажнаяФорма(лист, m_план, m_описания, раздел, экземпляр, m_настройки.прочерки);
            m_замечания << лист.Замечания();
        } else {
            // A drawing sheet as the A2 drawing template is: the title, the scale and the picture.
            лист.ДобавитьЗаголовок(ЗаголовокРаздела(раздел));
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
        if (заполнен)
            пустойЧертеж();
        return заполнен;
    }
    ДокументODF документ;
    БумажнаяФорма(документ, m_план, m_описания, раздел, экземпляр, m_настройки.прочерки);
    return документ.Записать(путь, error);
}

ИтогПечати ПечатьПлана::Напечатать(ОфисПечати офис) {
    ИтогПечати итог;
    m_настройки = ПрочитатьНастройкиПечати(m_план, m_описания);
    const QList<std::pair<int, int>> отмеченные = Отмеченные(m_описания.ВерсияXML());
    if (отмеченные.isEmpty()) {
        prompter().message(QStringLiteral("Не выбрано ни одного раздела для печати."), MessageButtons::Ok,
                           MessageIcon::Information);
        return итог;
    }
    const QString папка = m_настройки.папка;
    if (!папкаДляЗаписи(папка))
        return итог;
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/tessera-print-XXXXXX"));
    if (!work.isValid()) {
        prompter().message(QStringLiteral("Не удается создать временную папку для печати: ") + work.errorString(),
                           MessageButtons::Ok, MessageIcon::Warning);
        return итог;
    }
    statusSink().showStatus(QStringLiteral("Идет подготовка печатных документов..."));

    // The word-processor templates are turned into OpenDocument first, all in one run.
    QList<QString> шаблоны;
    QStringList перевести;
    for (const auto& [s, n] : отмеченные) {
        const QString t = офис == ОфисПечати::Excel ? QString() : шаблонРаздела(s, n, офис);
        шаблоны.append(t);
        const QString ext = QFileInfo(t).suffix().toLower();
        if ((ext == u"doc" || ext == u"dot" || ext == u"docx" || ext == u"dotx") && !перевести.contains(t))
            перевести << t;
    }
    const QHash<QString, QString> переведенные = перевестиШаблоны(перевести, work.path());

    // The documents, made in the working folder under their final base names.
    const QString рабочееРасширение = офис == ОфисПечати::Excel ? QStringLiteral("ods") : QStringLiteral("odt");
    const auto сЗамечаниями = [&итог](const QString& имя, const QStringList& замечания) {
        ДобавитьЗамечания(итог, имя, замечания);
    };
    QList<СделанныйДокумент> сделанные;
    QDir(work.path()).mkpath(QStringLiteral("made"));
    for (int i = 0; i < отмеченные.size(); ++i) {
        const auto [s, n] = отмеченные[i];
        const QString имя = ИмяПечатногоДокумента(m_имяПлана, s, n, расширениеОфиса(офис));
        QString шаблон = шаблоны[i];
        if (!шаблон.isEmpty()) {
            const QString ext = QFileInfo(шаблон).suffix().toLower();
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
        const QString файл = Paths::join(work.filePath(QStringLiteral("made")),
                                         QFileInfo(имя).completeBaseName() + u'.' + рабочееРасширение);
        QString ошибка;
        m_замечания.clear();
        const bool сделан = документРаздела(s, n, офис, файл, шаблон, &ошибка);
        if (!сделан) {
            сЗамечаниями(имя, m_замечания);
            итог.ошибки << QStringLiteral("%1: %2").arg(имя, ошибка);
            continue;
        }
        сделанные.append({файл, имя, m_замечания});
    }

    // Word and Excel: one conversion for all.
    if (офис != ОфисПечати::Writer && !сделанные.isEmpty())
        сделанные = ПреобразоватьДокументы(итог, сделанные, расширениеОфиса(офис), work.path());

    // The documents in their folder, each under a name no other file has.
    QStringList рабочие;
    for (const СделанныйДокумент& с : сделанные) {
        const QString куда = СвободноеИмяДокумента(Paths::join(папка, с.имя));
        QString ошибка;
        if (!ПоместитьДокумент(с.файл, куда, &ошибка)) {
            сЗамечаниями(с.имя, с.замечания);
            итог.ошибки << ошибка;
            continue;
        }
        сЗамечаниями(QFileInfo(куда).fileName(), с.замечания);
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
        if (m_настройки.автоПечать) {
            if (!m_принтер(итог.документы, &ошибка)) {
                итог.ошибки << ошибка;
                неОтправлены = true;
            }
        } else {
            for (const QString& d : std::as_const(итог.документы))
                if (!documentOpener().openDocument(d)) {
                    итог.ошибки << QStringLiteral("Документ \"%1\" записан, но не открыт.").arg(d);
                    неПоказаны << d;
                    ++неОткрыто;
                }
        }
    }
    QString итоговая = QStringLiteral("Печатных документов сохранено: %1").arg(итог.документы.size());
    if (неОткрыто > 0)
        итоговая += QStringLiteral(", не открыто: %1").arg(неОткрыто);
    if (неОтправлены)
        итоговая += QStringLiteral(", не отправлены на печать");
    if (ошибокСохранения > 0)
        итоговая += QStringLiteral(", ошибок: %1").arg(ошибокСохранения);
    statusSink().showStatus(итоговая);
    // A document written that the desktop could not show is no failure of the print: it is said
    // apart, with where the document is.
    QStringList сообщение;
    if (итог.ошибки.size() > неПоказаны.size())
        сообщение << QStringLiteral("При печати возникли ошибки:");
    for (const QString& line : std::as_const(итог.ошибки))
        if (!line.endsWith(QStringLiteral("записан, но не открыт.")))
            сообщение << line;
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
    if (!сообщение.isEmpty())
        prompter().message(сообщение.join(QStringLiteral("\r\n")), MessageButtons::Ok,
                           итог.ошибки.size() > неПоказаны.size() ? MessageIcon::Warning : MessageIcon::Information);
    return итог;
}

bool ПечатьПлана::ПечатьНаПринтере(const QStringList& файлы, QString* error) {
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    QString printer;
    if (!lpstat.isEmpty()) {
        ProcessRunner::Options options;
        options.timeoutMs = 10000;
        const ProcessResult r = ProcessRunner::run(lpstat, {QStringLiteral("-d")}, options);
        const QString out = QString::fromUtf8(r.output);
        const int colon = out.indexOf(u':');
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
    const std::optional<QString> soffice = OfficeConverter::program();
    if (!soffice) {
        if (error)
            *error = OfficeConverter::missingMessage();
        return false;
    }
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                          QStringLiteral("--pt"), printer};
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
