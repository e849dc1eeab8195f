/*
 * Reads a MapInfo MIF file, with the MID file beside it when there is one, into the points and
 * contours of an import run. The constructor decodes both texts and splits them into lines;
 * ФайлMIF::Прочитать then walks the data part twice, contours first and POINT objects second, so
 * that a point object can name a vertex already added. Both passes count objects by the same
 * rules, because the object's number picks its .mid row. The file's first coordinate goes to Y and
 * its second to X throughout. ЧтениеMIF::Прочитать loads the files and gets the user's answers
 * before any point is added.
 */
#include "import/MifReader.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "geometry/InsertOptions.h"
#include "import/CoordinateNumber.h"
#include "import/CoordinateTextFile.h"
#include "import/ImportPointAppend.h"
#include "platform/CodePage.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

#include <QFileInfo>

#include <array>
#include <cmath>
#include <climits>

namespace {

const QString НеВыполнен = QStringLiteral("Импорт не выполнен.");

// A count read from the file as a whole number, halves to even; far beyond 32 bits it is held
// at the ends of the range. It is only ever counted down, never used to size anything.
int ЦелоеСчетчика(double value) {
    // The comparison is negated so that NaN, which fails every comparison, also ends here instead
    // of reaching the cast, where it would be undefined behaviour.
    if (!(value > double(INT_MIN)))
        return INT_MIN;
    if (!(value < double(INT_MAX)))
        return INT_MAX;
    return static_cast<int>(std::nearbyint(value));
}

// The fields of a data line: "," read as ".", split at blanks.
QStringList ПоляКоординат(const QString& line) {
    QString text = line;
    text.replace(u',', u'.');
    // split keeps empty parts, so two blanks in a row would shift the index of every later field;
    // they have to be collapsed first.
    УбратьДвойныеПробелы(text);
    return text.split(u' ');
}

// The coordinate in field i; nothing when the field is missing or holds no number.
std::optional<double> ЧислоПоля(const QStringList& fields, int i) {
    return i < fields.size() ? ЧислоКоординаты(fields[i]) : std::nullopt;
}

bool Начинается(const QString& text, QLatin1StringView word) { return text.startsWith(word, Qt::CaseInsensitive); }

// The value of a .mid field: a leading double quote and a closing one removed; a lone double
// quote, and two of them (an empty quoted text), give nothing.
QString БезКавычек(QString value) {
    // The order of the three steps matters: "" loses its first quote, becomes a lone quote and
    // then gives nothing, while "abc" loses one quote at each end.
    if (value.size() > 1 && value.startsWith(u'"'))
        value.remove(0, 1);
    if (value == QStringLiteral("\""))
        return {};
    if (value.size() >= 2 && value.endsWith(u'"'))
        value.chop(1);
    return value;
}

// The objects of the data part. Every object takes the next .mid row; the parts of a
// collection share its row.
class СчетОбъектов {
public:
    // True when the line begins a new object.
    bool Объект(const QString& line) {
        // Words are compared with the start of the line and none of them is a prefix of another,
        // so their order is free: a PLINE line is not taken for LINE.
        static const std::array<QLatin1StringView, 12> слова = {
            QLatin1StringView("PLINE"),     QLatin1StringView("REGION"),     QLatin1StringView("POINT"),
            QLatin1StringView("LINE"),      QLatin1StringView("ARC"),        QLatin1StringView("RECT"),
            QLatin1StringView("ROUNDRECT"), QLatin1StringView("ELLIPSE"),    QLatin1StringView("TEXT"),
            QLatin1StringView("MULTIPOINT"), QLatin1StringView("NONE"),      QLatin1StringView("COLLECTION")};
        QLatin1StringView found;
        for (QLatin1StringView word : слова)
            if (Начинается(line, word)) {
                found = word;
                break;
            }
        if (found.isEmpty())
            return false;
        const bool part = found == QLatin1StringView("REGION") || found == QLatin1StringView("PLINE") ||
                          found == QLatin1StringView("MULTIPOINT");
        // After COLLECTION 2, a REGION and a PLINE use up the two parts and return false, so they
        // stay on the collection's row; a following REGION is a new object again.
        if (part && m_частей > 0) {
            --m_частей;
            return false;
        }
        // Any new object other than a collection sets the count to 0, so parts that were announced
        // but did not come are not charged to later objects. A negative count is taken as 0.
        m_частей = found == QLatin1StringView("COLLECTION") ? std::max(0, ЦелоеСчетчика(ЧислоИзЦифр(line))) : 0;
        return true;
    }

private:
    int m_частей = 0;
};

}  // namespace

QStringList ФайлMIF::Строки(const QString& text) {
    // With CR LF pairs the LF is dropped and the CR splits, so no line keeps a stray mark at its
    // end. A text that ends in a line break gives one more, empty, line.
    if (text.contains(QStringLiteral("\r\n"))) {
        QString joined = text;
        joined.remove(u'\n');
        return joined.split(u'\r');
    }
    if (text.contains(u'\n'))
        return text.split(u'\n');
    return text.split(u'\r');
}

QStringList ФайлMIF::Поля(const QString& row, const QString& delimiter) {
    return ТекстФайлаКоординат::Поля(row, delimiter);
}

ФайлMIF::ФайлMIF(const QByteArray& mif, const std::optional<QByteArray>& mid) {
    QString text = CodePage::decodeDetectingUtf8(mif);
    // The delimiter is looked for before the Tabs become blanks, so a quoted Tab stays a Tab.
    m_delimiter = QStringLiteral("\t");
    // The 9 is the length of the word DELIMITER. The first quoted text after it is taken, so
    // DELIMITER "," gives a comma; when either quote is missing, close is -1 and the Tab set above
    // stays.
    if (const qsizetype word = text.indexOf(QLatin1StringView("DELIMITER"), 0, Qt::CaseInsensitive); word >= 0) {
        const qsizetype open = text.indexOf(u'"', word + 9);
        const qsizetype close = open >= 0 ? text.indexOf(u'"', open + 1) : -1;
        if (close > open)
            m_delimiter = text.mid(open + 1, close - open - 1);
    }
    // Only the .mif text is changed this way, since its coordinate lines are split at blanks. The
    // .mid text keeps its Tabs, which may be the delimiter between its fields.
    text.replace(u'\t', u' ');
    УбратьДвойныеПробелы(text);
    m_lines = Строки(text);
    if (mid) {
        const QString midText = CodePage::decodeDetectingUtf8(*mid);
        // An empty .mid counts as not read: m_midRead stays as it was and takeRow has no row to
        // give.
        if (!midText.isEmpty()) {
            m_mid = Строки(midText);
            m_midRead = true;
        }
    }
}

QStringList ФайлMIF::Столбцы() const {
    // The first .mid row decides how many columns there are; the COLUMNS block only supplies
    // names. With three fields and COLUMNS 2 followed by "Name Char(20)" and "Area Float", the
    // result is Name, Area, 3.
    int fieldCount = m_mid.isEmpty() ? 1 : static_cast<int>(Поля(m_mid.first(), m_delimiter).size());
    fieldCount = std::max(fieldCount, 1);
    qsizetype block = -1;
    int declared = 0;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (Начинается(ОбрезатьПробелы(m_lines[i]), QLatin1StringView("COLUMNS"))) {
            block = i;
            declared = ЦелоеСчетчика(ЧислоИзЦифр(m_lines[i]));
            break;
        }
    }
    QStringList names;
    for (int i = 1; i <= fieldCount; ++i) {
        QString name;
        if (block >= 0 && i <= declared && block + i < m_lines.size()) {
            name = ОбрезатьПробелы(m_lines[block + i]);
            if (const qsizetype blank = name.indexOf(u' '); blank >= 0)
                name.truncate(blank);
        }
        names.append(name.isEmpty() ? QString::number(i) : name);
    }
    return names;
}

void ФайлMIF::Прочитать(const ОтветыMIF& answers, ПрогонИмпортаТочек& run) const {
    ДобавлениеТочекИмпорта app(run, true);
    // These are references, not copies: the lambdas below fill the pending point in place, and
    // points and starts show what earlier calls in the same run have added.
    ТекущаяТочкаИмпорта& cur = app.Текущая;
    МассивТочек& points = run.Набор.ТочкиЧертежа;
    const МассивНачал& starts = run.Набор.НачалаКонтуров;
    const std::array<const QString*, 3> columns = {&answers.ИмпортСтолбецОбозначений, &answers.ИмпортСтолбецКонтуров,
                                                   &answers.ИмпортСтолбецПримечаний};
    // The pointers lead into cur itself. Resetting it with cur = {} assigns to the same object, so
    // they stay valid for the whole reading.
    const std::array<QString*, 3> values = {&cur.Имя, &cur.Контур, &cur.Примечание};

    // The values of .mid row k.
    auto takeRow = [&](int k) {
        // k is -1 until the first object of the data part, and there may be fewer rows than
        // objects; in both cases the values stay empty.
        if (!m_midRead || k < 0 || k >= m_mid.size())
            return;
        const QStringList fields = Поля(m_mid[k], m_delimiter);
        for (size_t i = 0; i < 3; ++i) {
            const QString& answer = *columns[i];
            if (answer.isEmpty() || answer == ФормаMIF::Нет)
                continue;
            bool ok = false;
            // The answer is a column number counted from 1. An answer of 3 on a row with two
            // fields leaves the value empty instead of reading past the row.
            const int p = answer.toInt(&ok);
            if (ok && p >= 1 && p <= fields.size())
                *values[i] = БезКавычек(fields[p - 1]);
        }
    };
    // The start of every line of both passes: the current values emptied, the data part found,
    // the object counted and its .mid row taken; false for a line before the data.
    auto startLine = [&](const QString& line, bool& inData, int& object, СчетОбъектов& objects) {
        // The reset comes before takeRow, and the row is taken again on every line, so each
        // coordinate line of an object carries the object's values and nothing from the line
        // before it.
        cur = {};
        if (Начинается(line, QLatin1StringView("DATA")))
            inData = true;
        if (!inData)
            return false;
        if (objects.Объект(line))
            ++object;
        takeRow(object);
        return true;
    };
    // Index of the first point of the current contour, or -1 when it has none yet.
    auto contourFirst = [&]() -> int {
        // A contour that was started but has no point yet begins beyond the last point's index,
        // and points must not be read at that place.
        if (starts.empty() || starts.back() > run.ИндексПоследнейТочки())
            return -1;
        return starts.back();
    };
    // The last point of a section or polyline: when it closes the contour the whole contour
    // counts as closed; otherwise points before the last are marked as an open line.
    auto markSectionPoint = [&](bool lastPoint) {
        // Runs before app.Добавить(), so the last index still belongs to the point before cur. For
        // (0, 0), (0, 5), (5, 5), (0, 0) the fourth point equals the first and the flags of the
        // earlier three are cleared. The comparison is exact, without a tolerance. A last point
        // that does not close the contour keeps the flag startLine gave it.
        const int first = contourFirst();
        if (lastPoint && first >= 0 && points[static_cast<size_t>(first)].X == cur.X &&
            points[static_cast<size_t>(first)].Y == cur.Y) {
            for (int i = first; i <= run.ИндексПоследнейТочки(); ++i)
                points[static_cast<size_t>(i)].НеНормализовать = false;
            cur.ОткрытаяЛиния = false;
        } else if (!lastPoint) {
            cur.ОткрытаяЛиния = true;
        }
    };
    // The point of a coordinate line (x, then y); false, the line passed over by its number,
    // when either does not read.
    auto readPoint = [&](const QString& line, qsizetype index) {
        // The line "500 300" gives X = 300 and Y = 500. Both numbers are checked before cur is
        // touched, so a bad line leaves no half-filled point.
        const QStringList fields = ПоляКоординат(line);
        const auto x = ЧислоПоля(fields, 1), y = ЧислоПоля(fields, 0);
        if (!x || !y) {
            run.ПропуститьСтроку(static_cast<int>(index) + 1);
            return false;
        }
        cur.X = *x;
        cur.Y = *y;
        return true;
    };

    // First pass: the contours.
    {
        bool inData = false;
        int object = -1;
        СчетОбъектов objects;
        // sectionsLeft and pointsLeft serve REGION and PLINE MULTIPLE, whose sections each begin
        // with a line holding their point count; expectCount says that this line comes next.
        // polylineLeft serves the plain PLINE, which has its count on its own line.
        int sectionsLeft = 0, pointsLeft = 0, polylineLeft = 0;
        bool expectCount = false, multiple = false;
        for (qsizetype index = 0; index < m_lines.size(); ++index) {
            const QString line = ОбрезатьПробелы(m_lines[index]);
            if (!startLine(line, inData, object, objects))
                continue;

            if (Начинается(line, QLatin1StringView("REGION"))) {
                multiple = false;
                // The leading zero turns a missing count into 0 without changing a given one:
                // "REGION 2" is read as "02". A count of 0 is then taken as one section.
                sectionsLeft = ЦелоеСчетчика(ЧислоТекста(QString(u'0' + ОбрезатьПробелы(line.mid(6)))));
                if (sectionsLeft == 0)
                    sectionsLeft = 1;
                expectCount = true;
            } else if (expectCount) {
                // For REGION 2, the first count line lowers sectionsLeft to 1 and starts a
                // contour; after that section's last point expectCount is set again, and the
                // second count line starts another contour.
                pointsLeft = ЦелоеСчетчика(ЧислоТекста(line));
                expectCount = false;
                --sectionsLeft;
                app.НачатьКонтур();
            } else if (pointsLeft > 0) {
                if (readPoint(line, index)) {
                    // Vertices drop the designation taken from the .mid row; point objects and
                    // ellipses keep theirs.
                    cur.Имя.clear();
                    if (multiple)
                        markSectionPoint(pointsLeft == 1);
                    app.Добавить();
                }
                // The count goes down even when the line did not read. Otherwise the next
                // section's count line would be taken for a coordinate line.
                if (--pointsLeft == 0) {
                    if (sectionsLeft > 0)
                        expectCount = true;
                    else
                        multiple = false;
                }
            }

            // This chain has to follow the one above. If it came first, the PLINE MULTIPLE line
            // would set expectCount and then be read as its own point count.
            if (Начинается(line, QLatin1StringView("PLINE")) && !multiple) {
                if (line.contains(QLatin1StringView("MULTIPLE"), Qt::CaseInsensitive)) {
                    multiple = true;
                    sectionsLeft = ЦелоеСчетчика(ЧислоИзЦифр(line));
                    if (sectionsLeft == 0)
                        sectionsLeft = 1;
                    expectCount = true;
                } else {
                    app.НачатьКонтур();
                    cur.ОткрытаяЛиния = true;
                    cur.Имя.clear();
                    polylineLeft = ЦелоеСчетчика(ЧислоТекста(line.mid(5)));
                }
            } else if (polylineLeft > 0) {
                if (readPoint(line, index)) {
                    markSectionPoint(polylineLeft == 1);
                    cur.Имя.clear();
                    app.Добавить();
                }
                --polylineLeft;
            }

            // LINE, ELLIPSE, RECT and ROUNDRECT hold their corners on the line itself, so each is
            // finished here without a counter carried to the next line.
            const bool isLine = Начинается(line, QLatin1StringView("LINE"));
            const bool isEllipse = Начинается(line, QLatin1StringView("ELLIPSE"));
            const bool isRect =
                Начинается(line, QLatin1StringView("RECT")) || Начинается(line, QLatin1StringView("ROUNDRECT"));
            if (!isLine && !isEllipse && !isRect)
                continue;
            const QStringList f = ПоляКоординат(line);
            const auto fx1 = ЧислоПоля(f, 1), fy1 = ЧислоПоля(f, 2), fx2 = ЧислоПоля(f, 3), fy2 = ЧислоПоля(f, 4);
            // An object whose corners do not read gives no point at all.
            if (!fx1 || !fy1 || !fx2 || !fy2) {
                run.ПропуститьСтроку(static_cast<int>(index) + 1);
                continue;
            }
            const double x1 = *fx1, y1 = *fy1, x2 = *fx2, y2 = *fy2;
            app.НачатьКонтур();
            cur.ОткрытаяЛиния = true;
            auto append = [&](double x, double y) {
                cur.X = x;
                cur.Y = y;
                app.Добавить();
            };
            if (isLine) {
                cur.Имя.clear();
                append(y1, x1);
                append(y2, x2);
            } else if (isEllipse) {
                // The four numbers are the box around the ellipse. "ELLIPSE 10 20 14 26" gives the
                // centre X = 23, Y = 12 and the half-axes 3 and 2; a single point is added, with
                // the larger one, 3, as its radius.
                cur.X = (y1 + y2) / 2;
                cur.Y = (x1 + x2) / 2;
                const double rx = ОкруглитьКЧетному(std::abs(y1 - cur.X), 2);
                const double ry = ОкруглитьКЧетному(std::abs(x1 - cur.Y), 2);
                cur.Радиус = std::max(rx, ry);
                app.Добавить();
                cur.Радиус = 0;
            } else {
                cur.Имя.clear();
                // The corners go round the box and the first is repeated at the end: "RECT 0 0 5
                // 3" gives (0, 0), (3, 0), (3, 5), (0, 5), (0, 0). A ROUNDRECT is added with
                // square corners, as fields after the fourth number are not used.
                append(y1, x1);
                append(y2, x1);
                append(y2, x2);
                append(y1, x2);
                append(y1, x1);
            }
        }
    }

    // Second pass: the point objects, after every contour.
    bool inData = false;
    // Counting starts afresh, so every object gets the same .mid row as in the first pass.
    int object = -1;
    СчетОбъектов objects;
    const bool withoutCoincident = run.Параметры.ИмпортБезСовпадающихТочек;
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        const QString line = ОбрезатьПробелы(m_lines[index]);
        if (!startLine(line, inData, object, objects))
            continue;
        if (!Начинается(line, QLatin1StringView("POINT")))
            continue;
        const QStringList f = ПоляКоординат(line);
        const auto fx = ЧислоПоля(f, 2), fy = ЧислоПоля(f, 1);
        if (!fx || !fy) {
            run.ПропуститьСтроку(static_cast<int>(index) + 1);
            continue;
        }
        cur.X = *fx;
        cur.Y = *fy;
        // Found before this object adds anything, so the list holds only points that were there
        // earlier, contour vertices among them.
        const std::vector<int> coincident = app.НаМесте(cur.X, cur.Y);
        for (const int i : coincident) {
            ТочкаЧертежа& point = points[static_cast<size_t>(i)];
            // Notes are joined only when the POINT itself will not be added, as below; "a" on the
            // vertex and "b" here become "a; b". The designation, in contrast, is passed on under
            // either setting.
            if (!cur.Примечание.isEmpty() && withoutCoincident)
                point.Примечание = point.Примечание.isEmpty() ? cur.Примечание
                                                              : point.Примечание + QStringLiteral("; ") + cur.Примечание;
            if (!cur.Имя.isEmpty()) {
                QString designation = cur.Имя;
                // With one number per place, a designation already registered at these coordinates
                // wins over the one from the .mid row.
                if (run.Параметры.ИмпортОдинНомер && !run.ТочкиВсехТаблиц.Записи().empty()) {
                    const int found = run.ТочкиВсехТаблиц.НайтиПоМесту(point.X, point.Y);
                    if (found >= 0)
                        designation = run.ТочкиВсехТаблиц.Записи()[static_cast<size_t>(found)].Обозначение;
                }
                point.Обозначение = designation;
                run.ТочкиВсехТаблиц.Добавить(point.X, point.Y, designation);
            }
        }
        // The vertices found have taken over the object's values, so it adds no second point at
        // the same place. In the other cases it becomes a contour of one point.
        if (withoutCoincident && !coincident.empty())
            continue;
        app.НачатьКонтур();
        cur.ОткрытаяЛиния = true;
        app.Добавить();
    }
}

ИтогЧтения ЧтениеMIF::Прочитать(const QString& path, ПрогонИмпортаТочек& run) {
    QString error;
    const auto mif = ТекстФайлаКоординат::Байты(path, &error);
    if (!mif) {
        statusSink().showStatus(НеВыполнен);
        prompter().message(ТекстФайлаКоординат::ТекстОшибки(path, error), MessageButtons::Ok, MessageIcon::Warning,
                           НазваниеПрограммы);
        return ИтогЧтения::Завершено;
    }
    // The .mid file beside it: the same name ending in "mid" (or "MID" beside a "MIF").
    std::optional<QByteArray> mid;
    // Cutting three letters keeps the dot: "plot.mif" becomes "plot." and then "plot.mid". The
    // lower-case ending is tried first and the first file found is used. Having no such file is
    // normal, but one that exists and cannot be read ends the import.
    const QString stem = path.left(path.size() - 3);
    for (const QString& ending : {QStringLiteral("mid"), QStringLiteral("MID")}) {
        if (QFileInfo(stem + ending).isFile()) {
            QString midError;
            mid = ТекстФайлаКоординат::Байты(stem + ending, &midError);
            if (!mid) {
                statusSink().showStatus(НеВыполнен);
                prompter().message(ТекстФайлаКоординат::ТекстОшибки(stem + ending, midError), MessageButtons::Ok,
                                   MessageIcon::Warning, НазваниеПрограммы);
                return ИтогЧтения::Завершено;
            }
            break;
        }
    }
    const ФайлMIF file(*mif, mid);
    ОтветыMIF& answers = ответыMIF();
    // Column answers of an earlier import would otherwise be applied to a file whose columns may
    // differ.
    answers.ОчиститьСтолбцы();
    if (!file.ЕстьMID()) {
        answers.ИмпортНумероватьКонтуры =
            prompter().message(ВопросНумерации, MessageButtons::YesNo, MessageIcon::Question, НазваниеПрограммы) ==
            Answer::Yes;
    } else {
        const ЗапросMIF request = ЗапросMIF::ПоПротоколу(file.Столбцы(), 1, run.Цель.Графы.ГрафаПримечания != 0,
                                                       answers.ИмпортНумероватьКонтуры, true);
        // A cancelled dialog leaves the run without points, because the file's lines are turned
        // into points only after this step.
        if (!диалогMIF().Показать(request, answers)) {
            statusSink().showStatus(НеВыполнен);
            return ИтогЧтения::Завершено;
        }
    }
    run.НумероватьКонтуры = answers.ИмпортНумероватьКонтуры;
    file.Прочитать(answers, run);
    return ИтогЧтения::Продолжить;
}
