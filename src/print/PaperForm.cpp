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
#include <optional>
#include <span>


#include "print/PaperForm.h"

#include "app/Globals.h"
#include "app/NumberReading.h"
#include "app/ShellServices.h"
#include "drawing/DrawingPicture.h"
#include "drawing/DrawingRoutine.h"
#include "drawing/DrawingTableList.h"
#include "drawing/LabelPlacementMemory.h"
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

// The point table whose contours a heading row names (a designation and nothing else), with its
// X and Y columns; nothing for any other table.
std::optional<ТаблицаЧертежа> таблицаКонтуров(const QString& ключ, int версияXML) {
    for (const ТаблицаЧертежа& т : СписокТаблицЧертежа(версияXML))
        if (!т.стильная && т.точки.compare(ключ, Qt::CaseInsensitive) == 0)
            return т;
    return std::nullopt;
}

// The rings of a point table's plots: a ring runs from a point row after an empty row (or a
// heading, or the table's start) to the next empty row. For every plot (the rows under
// one heading, or the whole table without one) that has more than one ring, the heading each ring
// begins with, in the words the program asks about rings in: a ring the one reading of the
// table's contours takes for an inner boundary (КонтурыСтрокТаблицы: inside an odd number of the
// rings before it, as the geometry engine answers; a ring touching another is none) is a hole, «Внутренняя граница» (numbered when the plot has several); the
// others are its outer boundary, «Внешняя граница», or, when the plot has several outer rings, its
// contours «Контур 1», «Контур 2». A plot of one ring gets no heading.
QHash<int, QString> заголовкиКолец(const TextGrid& grid, const QList<int>& графы, int графаX, int графаY) {
    QHash<int, QString> заголовки;
    struct Кольцо {
        int строка;
    };
    QList<Кольцо> кольца;  // the rings of the current plot
    int columnX = графаX, columnY = графаY;
    const КонтурыТаблицы прочитано = КонтурыСтрокТаблицы(grid, columnX, columnY, 0, {});
    const auto закрыть = [&] {
        if (кольца.size() > 1) {
            // Whether a ring is an inner boundary: the one reading of the table's contours says.
            QList<bool> внутренние;
            for (qsizetype i = 0; i < кольца.size(); ++i) {
                bool inner = false;
                for (const КонтурТаблицы& k : прочитано)
                    if (k.Прочитан && k.ПерваяСтрока <= кольца[i].строка && кольца[i].строка <= k.ПоследняяСтрока)
                        inner = k.Внешний == 0;
                внутренние.append(inner);
            }
            const qsizetype дыр = внутренние.count(true);
            const qsizetype внешних = кольца.size() - дыр;
            int дыра = 0, контур = 0;
            for (qsizetype i = 0; i < кольца.size(); ++i) {
                QString заголовок;
                if (внутренние[i])
                    заголовок = дыр > 1 ? QStringLiteral("Внутренняя граница %1").arg(++дыра)
                                        : QStringLiteral("Внутренняя граница");
                else
                    заголовок = внешних > 1 ? QStringLiteral("Контур %1").arg(++контур) : QStringLiteral("Внешняя граница");
                заголовки.insert(кольца[i].строка, заголовок);
            }
        }
        кольца.clear();
    };
    bool вКольце = false;
    for (int r = 1; r < grid.rows(); ++r) {
        bool empty = true;
        for (int c : графы)
            empty = empty && ПустоеЗначениеПечати(ТекстЗначенияДляПечати(grid.text(r, c)));
        if (empty) {
            вКольце = false;
            continue;
        }
        if (!ПустоеЗначениеПечати(grid.text(r, 1)) && СтрокаКонтураПуста(grid, r)) {
            закрыть();
            вКольце = false;
            continue;
        }
        if (!вКольце) {
            кольца.append(Кольцо{r});
            вКольце = true;
        }
    }
    закрыть();
    return заголовки;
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

}  // namespace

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
            const std::optional<ТаблицаЧертежа> таблица = таблицаКонтуров(ключ, описания.ВерсияXML());
            const bool контуры = таблица.has_value();
            QList<QStringList> строки;
            int номер = 0;
            // Where each ring of a plot of several rings (a plot with holes) begins, across the table.
            const QHash<int, QString> кольца =
                контуры ? заголовкиКолец(*grid, графы, таблица->x, таблица->y) : QHash<int, QString>();
            for (int r = 1; r < grid->rows(); ++r) {
                if (const auto кольцо = кольца.constFind(r); кольцо != кольца.constEnd())
                    строки.append({*кольцо});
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

