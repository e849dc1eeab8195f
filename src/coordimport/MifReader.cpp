#include <QFileInfo>

#include <array>
#include <cmath>
#include <climits>

#include "coordimport/MifReader.h"
#include "coordimport/ImportWarnings.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "coordimport/CoordinateNumber.h"
#include "coordimport/CoordinateTextFile.h"
#include "coordimport/ImportPointAppend.h"
#include "geometry/InsertOptions.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {


// A count read from the file as a whole number, halves to even; far beyond 32 bits it is held
// at the ends of the range. It is only ever counted down, never used to size anything.
int ЦелоеСчетчика(double value) {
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
    УбратьДвойныеПробелы(text);
    return text.split(u' ');
}

// The coordinate in field i; nothing when the field is missing or holds no number.
std::optional<double> ЧислоПоля(const QStringList& fields, int i) {
    return i < fields.size() ? ЧислоКоординаты(fields[i]) : std::nullopt;
}

// A coordinate line holding a number past the `count` that its object takes: numbers whose digit
// groups are set apart by blanks ("1 234 969.22") or by a decimal comma and a blank
// ("1234969, 22 6543532, 12"). Read field by field it would give a wrong point; it is named.
bool ЛишнееЧисло(const QStringList& fields, int count) {
    return fields.size() > count && ЧислоКоординаты(fields[count]).has_value();
}

bool Начинается(const QString& text, QLatin1StringView word) { return text.startsWith(word, Qt::CaseInsensitive); }

// The value of a .mid field: a leading double quote and a closing one removed; a lone double
// quote, and two of them (an empty quoted text), give nothing.
QString БезКавычек(QString value) {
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
        if (part && m_частей > 0) {
            --m_частей;
            return false;
        }
        m_частей = found == QLatin1StringView("COLLECTION") ? std::max(0, ЦелоеСчетчика(ЧислоИзЦифр(line))) : 0;
        return true;
    }

private:
    int m_частей = 0;
};

}  // namespace

QStringList ФайлMIF::Строки(const QString& text) {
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
    QString text = ТекстФайлаКоординат::Декодировать(mif);
    // The delimiter is looked for before the Tabs become blanks, so a quoted Tab stays a Tab.
    m_delimiter = QStringLiteral("\t");
    if (const qsizetype word = text.indexOf(QLatin1StringView("DELIMITER"), 0, Qt::CaseInsensitive); word >= 0) {
        const qsizetype open = text.indexOf(u'"', word + 9);
        const qsizetype close = open >= 0 ? text.indexOf(u'"', open + 1) : -1;
        if (close > open)
            m_delimiter = text.mid(open + 1, close - open - 1);
    }
    text.replace(u'\t', u' ');
    УбратьДвойныеПробелы(text);
    m_lines = Строки(text);
    if (mid) {
        const QString midText = ТекстФайлаКоординат::Декодировать(*mid);
        if (!midText.isEmpty()) {
            m_mid = Строки(midText);
            m_midRead = true;
        }
    }
}

QStringList ФайлMIF::Столбцы() const {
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

namespace {

// The two passes over the data part of a MIF file, with what they share: the run's points,
// the current point, the .mid rows and the answers that name their columns.
class ПроходыMIF {
public:
    ПроходыMIF(const QStringList& lines, const QStringList& mid, const QString& delimiter, bool midRead,
               const ОтветыMIF& answers, ПрогонИмпортаТочек& run)
        : m_lines(lines), m_mid(mid), m_delimiter(delimiter), m_midRead(midRead),
          m_columns{&answers.ИмпортСтолбецОбозначений, &answers.ИмпортСтолбецКонтуров,
                    &answers.ИмпортСтолбецПримечаний},
          m_run(run), m_app(run, true), m_cur(m_app.Текущая), m_points(run.Набор.ТочкиЧертежа),
          m_starts(run.Набор.НачалаКонтуров) {}

    // First pass: the contours of regions, polylines, lines, rectangles and ellipses.
    void Контуры();
    // Second pass: the point objects, after every contour.
    void Точки();

private:
    // Where the first pass stands in the object it reads.
    struct СостояниеКонтуров {
        int sectionsLeft = 0;   // sections of the region or multiple polyline still to come
        int pointsLeft = 0;     // points of the current section
        int polylineLeft = 0;   // points of the current simple polyline
        bool expectCount = false;  // the next line holds a section's point count
        bool multiple = false;     // the sections belong to a multiple polyline
    };
    // Where a pass stands in the file: past "DATA", the object's number among the objects.
    struct Данные {
        bool inData = false;
        int object = -1;
        СчетОбъектов objects;
    };

    void ВзятьСтрокуMID(int k);
    bool НачатьСтроку(const QString& line, Данные& data);
    int ПерваяТочкаКонтура() const;
    void ОтметитьКонецУчастка(bool lastPoint);
    bool ПрочитатьТочку(const QString& line, qsizetype index);
    void СтрокаОбласти(const QString& line, qsizetype index, СостояниеКонтуров& st);
    void СтрокаПолилинии(const QString& line, qsizetype index, СостояниеКонтуров& st);
    void СтрокаФигуры(const QString& line, qsizetype index);
    void ТочечныйОбъект(const QString& line, qsizetype index);

    const QStringList& m_lines;
    const QStringList& m_mid;
    const QString& m_delimiter;
    const bool m_midRead;
    const std::array<const QString*, 3> m_columns;
    ПрогонИмпортаТочек& m_run;
    ДобавлениеТочекИмпорта m_app;
    ТекущаяТочкаИмпорта& m_cur;
    МассивТочек& m_points;
    const МассивНачал& m_starts;
};

// The values of .mid row k, into the current point's name, contour and note.
void ПроходыMIF::ВзятьСтрокуMID(int k) {
    if (!m_midRead || k < 0 || k >= m_mid.size())
        return;
    const std::array<QString*, 3> values = {&m_cur.Имя, &m_cur.Контур, &m_cur.Примечание};
    const QStringList fields = ФайлMIF::Поля(m_mid[k], m_delimiter);
    for (size_t i = 0; i < 3; ++i) {
        const QString& answer = *m_columns[i];
        if (answer.isEmpty() || answer == ФормаMIF::Нет)
            continue;
        bool ok = false;
        const int p = answer.toInt(&ok);
        if (ok && p >= 1 && p <= fields.size())
            *values[i] = БезКавычек(fields[p - 1]);
    }
}

// The start of every line of both passes: the current values emptied, the data part found,
// the object counted and its .mid row taken; false for a line before the data.
bool ПроходыMIF::НачатьСтроку(const QString& line, Данные& data) {
    m_cur = {};
    if (Начинается(line, QLatin1StringView("DATA")))
        data.inData = true;
    if (!data.inData)
        return false;
    if (data.objects.Объект(line))
        ++data.object;
    ВзятьСтрокуMID(data.object);
    return true;
}

// Index of the first point of the current contour, or -1 when it has none yet.
int ПроходыMIF::ПерваяТочкаКонтура() const {
    if (m_starts.empty() || m_starts.back() > m_run.ИндексПоследнейТочки())
        return -1;
    return m_starts.back();
}

// The last point of a section or polyline: when it closes the contour the whole contour
// counts as closed; otherwise points before the last are marked as an open line.
void ПроходыMIF::ОтметитьКонецУчастка(bool lastPoint) {
    const int first = ПерваяТочкаКонтура();
    if (lastPoint && first >= 0 && m_points[static_cast<size_t>(first)].X == m_cur.X &&
        m_points[static_cast<size_t>(first)].Y == m_cur.Y) {
        for (int i = first; i <= m_run.ИндексПоследнейТочки(); ++i)
            m_points[static_cast<size_t>(i)].НеНормализовать = false;
        m_cur.ОткрытаяЛиния = false;
    } else if (!lastPoint) {
        m_cur.ОткрытаяЛиния = true;
    }
}

// The point of a coordinate line (x, then y); false, the line passed over by its number,
// when either does not read.
bool ПроходыMIF::ПрочитатьТочку(const QString& line, qsizetype index) {
    const QStringList fields = ПоляКоординат(line);
    const auto x = ЧислоПоля(fields, 1), y = ЧислоПоля(fields, 0);
    if (!x || !y || ЛишнееЧисло(fields, 2)) {
        m_run.ПропуститьСтроку(static_cast<int>(index) + 1);
        return false;
    }
    m_cur.X = *x;
    m_cur.Y = *y;
    return true;
}

// A region's header, a section's point count or a section's point (the sections of a
// multiple polyline are read here too).
void ПроходыMIF::СтрокаОбласти(const QString& line, qsizetype index, СостояниеКонтуров& st) {
    if (Начинается(line, QLatin1StringView("REGION"))) {
        st.multiple = false;
        st.sectionsLeft = ЦелоеСчетчика(ЧислоТекста(QString(u'0' + ОбрезатьПробелы(line.mid(6)))));
        if (st.sectionsLeft == 0)
            st.sectionsLeft = 1;
        st.expectCount = true;
    } else if (st.expectCount) {
        st.pointsLeft = ЦелоеСчетчика(ЧислоТекста(line));
        st.expectCount = false;
        --st.sectionsLeft;
        m_app.НачатьКонтур();
    } else if (st.pointsLeft > 0) {
        if (ПрочитатьТочку(line, index)) {
            m_cur.Имя.clear();
            if (st.multiple)
                ОтметитьКонецУчастка(st.pointsLeft == 1);
            m_app.Добавить();
        }
        if (--st.pointsLeft == 0) {
            if (st.sectionsLeft > 0)
                st.expectCount = true;
            else
                st.multiple = false;
        }
    }
}

// A polyline's header (a multiple one hands its sections to СтрокаОбласти) or a point of a
// simple polyline.
void ПроходыMIF::СтрокаПолилинии(const QString& line, qsizetype index, СостояниеКонтуров& st) {
    if (Начинается(line, QLatin1StringView("PLINE")) && !st.multiple) {
        if (line.contains(QLatin1StringView("MULTIPLE"), Qt::CaseInsensitive)) {
            st.multiple = true;
            st.sectionsLeft = ЦелоеСчетчика(ЧислоИзЦифр(line));
            if (st.sectionsLeft == 0)
                st.sectionsLeft = 1;
            st.expectCount = true;
        } else {
            m_app.НачатьКонтур();
            m_cur.ОткрытаяЛиния = true;
            m_cur.Имя.clear();
            st.polylineLeft = ЦелоеСчетчика(ЧислоТекста(line.mid(5)));
        }
    } else if (st.polylineLeft > 0) {
        if (ПрочитатьТочку(line, index)) {
            ОтметитьКонецУчастка(st.polylineLeft == 1);
            m_cur.Имя.clear();
            m_app.Добавить();
        }
        --st.polylineLeft;
    }
}

// A line, an ellipse (its centre with the radius) or a rectangle, on one line of the file.
void ПроходыMIF::СтрокаФигуры(const QString& line, qsizetype index) {
    const bool isLine = Начинается(line, QLatin1StringView("LINE"));
    const bool isEllipse = Начинается(line, QLatin1StringView("ELLIPSE"));
    const bool isRect =
        Начинается(line, QLatin1StringView("RECT")) || Начинается(line, QLatin1StringView("ROUNDRECT"));
    if (!isLine && !isEllipse && !isRect)
        return;
    const QStringList f = ПоляКоординат(line);
    const auto fx1 = ЧислоПоля(f, 1), fy1 = ЧислоПоля(f, 2), fx2 = ЧислоПоля(f, 3), fy2 = ЧислоПоля(f, 4);
    // An object whose corners do not read gives no point at all.
    if (!fx1 || !fy1 || !fx2 || !fy2 || ЛишнееЧисло(f, 5)) {
        m_run.ПропуститьСтроку(static_cast<int>(index) + 1);
        return;
    }
    const double x1 = *fx1, y1 = *fy1, x2 = *fx2, y2 = *fy2;
    m_app.НачатьКонтур();
    m_cur.ОткрытаяЛиния = true;
    auto append = [&](double x, double y) {
        m_cur.X = x;
        m_cur.Y = y;
        m_app.Добавить();
    };
    if (isLine) {
        m_cur.Имя.clear();
        append(y1, x1);
        append(y2, x2);
    } else if (isEllipse) {
        m_cur.X = (y1 + y2) / 2;
        m_cur.Y = (x1 + x2) / 2;
        const double rx = ОкруглитьКЧетному(std::abs(y1 - m_cur.X), 2);
        const double ry = ОкруглитьКЧетному(std::abs(x1 - m_cur.Y), 2);
        m_cur.Радиус = std::max(rx, ry);
        m_app.Добавить();
        m_cur.Радиус = 0;
    } else {
        m_cur.Имя.clear();
        append(y1, x1);
        append(y2, x1);
        append(y2, x2);
        append(y1, x2);
        append(y1, x1);
    }
}

void ПроходыMIF::Контуры() {
    Данные data;
    СостояниеКонтуров st;
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        const QString line = ОбрезатьПробелы(m_lines[index]);
        if (!НачатьСтроку(line, data))
            continue;
        СтрокаОбласти(line, index, st);
        СтрокаПолилинии(line, index, st);
        СтрокаФигуры(line, index);
    }
}

// A point object: the contour points already standing there take its note and designation;
// it becomes a point of its own unless coincident points are not imported and one is there.
void ПроходыMIF::ТочечныйОбъект(const QString& line, qsizetype index) {
    const QStringList f = ПоляКоординат(line);
    const auto fx = ЧислоПоля(f, 2), fy = ЧислоПоля(f, 1);
    if (!fx || !fy || ЛишнееЧисло(f, 3)) {
        m_run.ПропуститьСтроку(static_cast<int>(index) + 1);
        return;
    }
    m_cur.X = *fx;
    m_cur.Y = *fy;
    const bool withoutCoincident = m_run.Параметры.ИмпортБезСовпадающихТочек;
    const std::vector<int> coincident = m_app.НаМесте(m_cur.X, m_cur.Y);
    for (const int i : coincident) {
        ТочкаЧертежа& point = m_points[static_cast<size_t>(i)];
        if (!m_cur.Примечание.isEmpty() && withoutCoincident)
            point.Примечание = point.Примечание.isEmpty() ? m_cur.Примечание
                                                          : point.Примечание + QStringLiteral("; ") + m_cur.Примечание;
        if (!m_cur.Имя.isEmpty()) {
            QString designation = m_cur.Имя;
            if (m_run.Параметры.ИмпортОдинНомер && !m_run.ТочкиВсехТаблиц.Записи().empty()) {
                const int found = m_run.ТочкиВсехТаблиц.НайтиПоМесту(point.X, point.Y);
                if (found >= 0)
                    designation = m_run.ТочкиВсехТаблиц.Записи()[static_cast<size_t>(found)].Обозначение;
            }
            point.Обозначение = designation;
            m_run.ТочкиВсехТаблиц.Добавить(point.X, point.Y, designation);
        }
    }
    if (withoutCoincident && !coincident.empty())
        return;
    m_app.НачатьКонтур();
    m_cur.ОткрытаяЛиния = true;
    m_app.Добавить();
}

void ПроходыMIF::Точки() {
    Данные data;
    for (qsizetype index = 0; index < m_lines.size(); ++index) {
        const QString line = ОбрезатьПробелы(m_lines[index]);
        if (!НачатьСтроку(line, data))
            continue;
        if (Начинается(line, QLatin1StringView("POINT")))
            ТочечныйОбъект(line, index);
    }
}

}  // namespace

void ФайлMIF::Прочитать(const ОтветыMIF& answers, ПрогонИмпортаТочек& run) const {
    ПроходыMIF passes(m_lines, m_mid, m_delimiter, m_midRead, answers, run);
    passes.Контуры();
    passes.Точки();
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
    answers.ОчиститьСтолбцы();
    if (!file.ЕстьMID()) {
        answers.ИмпортНумероватьКонтуры =
            prompter().message(ВопросНумерации, MessageButtons::YesNo, MessageIcon::Question, НазваниеПрограммы) ==
            Answer::Yes;
    } else {
        const ЗапросMIF request = ЗапросMIF::ПоПротоколу(file.Столбцы(), 1, run.Цель.Графы.ГрафаПримечания != 0,
                                                       answers.ИмпортНумероватьКонтуры, true);
        if (!run.окно().диалогMIF().Показать(request, answers)) {
            statusSink().showStatus(НеВыполнен);
            return ИтогЧтения::Завершено;
        }
    }
    run.НумероватьКонтуры = answers.ИмпортНумероватьКонтуры;
    file.Прочитать(answers, run);
    return ИтогЧтения::Продолжить;
}
