/*
 * Questions a running MapInfo through MapBasic calls and turns the selected objects into points of
 * an import run. The command settles target and options first, measures the selection, narrows the
 * bounds, offers the columns, then walks the rows twice: shapes first, point objects second, so
 * that the latter can name or annotate nodes already read. Queries of the measuring and the passes
 * throw on failure, which unwinds to one handler before the common finish is reached. MapInfo's x
 * becomes the plan's Y and its y the plan's X throughout.
 */
#include <cmath>

#include "coordimport/MapInfoImport.h"
#include "coordimport/ImportWarnings.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "coordimport/CoordinateImportCommand.h"
#include "coordimport/ImportPointAppend.h"
#include "coordimport/MifColumnsForm.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanTables.h"
#include "import/ImportOptionsForm.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace {



// A count MapInfo gave, as a whole number; never used to size anything.
int Счет(double value) {
    // The negated test also catches NaN, which fails every comparison: NaN and far negative values
    // give 0, far positive ones the largest int. Without it the cast below would be undefined for
    // such values.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return value > 0 ? 2147483647 : 0;
    return static_cast<int>(std::nearbyint(value));
}

// An empty answer and the "(нет)" item both mean that no column was chosen.
bool Выбран(const QString& column) { return !column.isEmpty() && column != ФормаMIF::Нет; }

}  // namespace

QString ИмпортИзMapInfo::D3(const QString& clause, const QString& x1, const QString& y1, const QString& x2,
                           const QString& y2) {
    return QStringLiteral("Set ") + clause + QStringLiteral(" Bounds (") + x1 + u',' + y1 + QStringLiteral(")(") + x2 +
           u',' + y2 + u')';
}
QString ИмпортИзMapInfo::E7(int attribute) {
    return QStringLiteral("ObjectGeography(Selection.Obj,%1)").arg(attribute);
}
// Attribute 21 holds the number of sections and the node counts follow it, so section 1 is asked
// for as 22 and section 3 as 24.
QString ИмпортИзMapInfo::E9(int section) { return QStringLiteral("ObjectInfo(Selection.Obj,%1)").arg(21 + section); }
QString ИмпортИзMapInfo::E10Y(int section, int node) {
    return QStringLiteral("ObjectNodeY(Selection.Obj, ") + QString::number(section) + u',' + QString::number(node) +
           u')';
}
QString ИмпортИзMapInfo::E10X(int section, int node) {
    return QStringLiteral("ObjectNodeX(Selection.Obj, ") + QString::number(section) + u',' + QString::number(node) +
           u')';
}
QString ИмпортИзMapInfo::E13(int column) {
    return QStringLiteral("ColumnInfo(\"Selection\", \"col") + QString::number(column) + QStringLiteral("\", 1)");
}
QString ИмпортИзMapInfo::E14(const QString& column) { return QStringLiteral("Selection.") + column; }

// The name is pasted into the text of an expression, so a blank, a quote or a bracket would change
// what MapInfo evaluates. Letters of any alphabet pass, since the test is Unicode's; an empty name
// does not.
bool ИмпортИзMapInfo::ПростоеИмя(const QString& column) {
    if (column.isEmpty())
        return false;
    for (const QChar c : column)
        if (!c.isLetterOrNumber() && c != u'_')
            return false;
    return true;
}

// The environment, the tables and the session are held by reference and must outlive this object.
ИмпортИзMapInfo::ИмпортИзMapInfo(СредаПлана& среда, const ТаблицыПлана& таблицы, ПараметрыВставки& параметры,
                                 СтилиТочекПоУмолчанию& стили, ОкноИмпортаТочек& окно, СеансMapBasic& сеанс)
    : m_env(среда), m_tables(таблицы), m_session(сеанс), m_run(параметры, стили, окно) {}

// Turns a missing answer into the exception that ends the run, so callers need no check of their
// own. It must be called where Сбой is caught, inside the try block of the command.
QString ИмпортИзMapInfo::Текст(const QString& expression) {
    const auto answer = m_session.Eval(expression);
    if (!answer)
        throw Сбой{};
    return *answer;
}

double ИмпортИзMapInfo::Число(const QString& expression) { return ЧислоТекста(Текст(expression)); }

// Two decimals are fixed here, before any comparison: the passes test coordinates with ==, which
// works because both sides were rounded the same way.
double ИмпортИзMapInfo::Округленное(const QString& expression) { return ОкруглитьКЧетному(Число(expression), 2); }

void ИмпортИзMapInfo::Выполнить(const QString& statement) {
    if (!m_session.Do(statement))
        throw Сбой{};
}

// On false the warning has already been shown, so the callers just leave.
bool ИмпортИзMapInfo::Подключить() {
    switch (m_session.Подключить()) {
    case ПодключениеMapInfo::Подключено:
        return true;
    case ПодключениеMapInfo::НеЗапущена:
        Предупредить(НеОткрыта);
        return false;
    case ПодключениеMapInfo::Ошибка:
        break;
    }
    Предупредить(ОшибкаИмпорта);
    return false;
}

// Measures the selection under a provisional range and repeats with a wider one while an extreme
// lies exactly on an edge. Empty means the user has already been told why. The session is released
// on success, so the caller has to attach again; a failed call leaves by exception.
std::optional<ИмпортИзMapInfo::Охват> ИмпортИзMapInfo::ОхватВыделения() {
    for (int round = 0;; ++round) {
        if (!Подключить())
            return std::nullopt;
        const int n = Счет(Число(E1));
        if (n == 0) {
            Предупредить(НеВыделен);
            return std::nullopt;
        }
        const QString clause = Текст(E2);
        // Each side has its own count of widenings by 1000000. With none the range runs from
        // -5000000 to 10000000; an east side reached twice stands at 12000000.
        const double west = -5000000.0 - 1000000.0 * m_widen[0];
        const double south = -5000000.0 - 1000000.0 * m_widen[1];
        const double east = 10000000.0 + 1000000.0 * m_widen[2];
        const double north = 10000000.0 + 1000000.0 * m_widen[3];
        // The cast to a whole number writes the digits in full; QString::number on the double
        // itself would give "-5e+06".
        Выполнить(D3(clause, QString::number(qint64(west)), QString::number(qint64(south)),
                     QString::number(qint64(east)), QString::number(qint64(north))));
        Охват extent;
        bool found = false;
        // Fetching sets the current row, which every Selection.Obj query reads. The next row is
        // fetched only while one remains, so the loop does not step past the last.
        Выполнить(D4);
        for (int i = 1; i <= n; ++i) {
            const int code = Счет(Число(E6));
            if (code == 7 || code == 5 || code == 4 || code == 2 || code == 3 || code == 8 || code == 9) {
                found = true;
                double a = Число(E7(1)), b = Число(E7(2));
                extent.minX = std::min(extent.minX, a);
                extent.minY = std::min(extent.minY, b);
                // A point object has a single position, so a and b keep their values and serve as
                // the maximum too.
                if (code != 5) {
                    a = Число(E7(3));
                    b = Число(E7(4));
                }
                extent.maxX = std::max(extent.maxX, a);
                extent.maxY = std::max(extent.maxY, b);
            }
            if (i < n)
                Выполнить(D5);
        }
        // Exact equality is meant: an extreme that equals the bound is taken as held there by the
        // range, not as the object's true limit. Without a measured object no edge counts.
        const std::array<bool, 4> edge{found && extent.minX == west, found && extent.minY == south,
                                       found && extent.maxX == east, found && extent.maxY == north};
        const bool atEdge = edge[0] || edge[1] || edge[2] || edge[3];
        // Zone-prefixed eastings need a few rounds; a selection that always reaches the edge goes
        // on with the last range.
        if (atEdge && round < НаибольшееРасширение) {
            // Only the sides that were reached move out. The next round attaches anew and reads
            // the count and the clause again.
            for (size_t k = 0; k < 4; ++k)
                m_widen[k] += edge[k] ? 1 : 0;
            m_session.Освободить();
            continue;
        }
        // A tenth of the size is added on every side: 0 to 100 becomes -10 to 110. A single point
        // has no size and gets no margin.
        if (found) {
            const double dx = std::abs(extent.maxX - extent.minX) * 0.1;
            const double dy = std::abs(extent.maxY - extent.minY) * 0.1;
            extent.minX -= dx;
            extent.minY -= dy;
            extent.maxX += dx;
            extent.maxY += dy;
        }
        m_session.Освободить();
        return extent;
    }
}

// An unsuitable column name gives an empty value instead of ending the run; a query that fails for
// a proper name still throws.
QString ИмпортИзMapInfo::Значение(const QString& column) {
    if (!Выбран(column) || !ПростоеИмя(column))
        return {};
    return Текст(E14(column));
}

// First pass, over n rows. Each shape, or each section of a region or polyline, begins a contour
// of its own, and the row's contour key and note go to all its points. Point objects are passed
// over here.
void ИмпортИзMapInfo::Фигуры(int n) {
    const ОтветыMIF& answers = ответыMIF();
    МассивТочек& points = m_run.Набор.ТочкиЧертежа;
    auto append = [&](double x, double y, const QString& contour, const QString& note) -> ТочкаЧертежа& {
        ТочкаЧертежа& point = m_run.ДобавитьТочку(x, y, QString());
        point.КлючКонтура = contour;
        point.Примечание = note;
        return point;
    };
    Выполнить(D4);
    for (int i = 1; i <= n; ++i) {
        const int code = Счет(Число(E6));
        if (code == 2 || code == 3 || code == 4 || code == 7 || code == 8 || code == 9) {
            const QString contour = Значение(answers.ИмпортСтолбецКонтуров);
            const QString note = Значение(answers.ИмпортСтолбецПримечаний);
            if (code == 2 || code == 3 || code == 8 || code == 9) {
                m_run.НачатьКонтур();
                const double x1 = Округленное(E7(1)), y1 = Округленное(E7(2));
                const double x2 = Округленное(E7(3)), y2 = Округленное(E7(4));
                if (code == 2) {
                    // The middle of the bounding box, with the axes swapped: corners (0,0) and
                    // (10,6) give X = 3, Y = 5.
                    ТочкаЧертежа& centre = append(ОкруглитьКЧетному((y1 + y2) / 2, 2),
                                                  ОкруглитьКЧетному((x1 + x2) / 2, 2), contour, note);
                    // The larger half-size serves as the radius, so a box of 10 by 6 gives 5.
                    const double radius = std::max(ОкруглитьКЧетному(std::abs(x2 - x1) / 2, 2),
                                                   ОкруглитьКЧетному(std::abs(y2 - y1) / 2, 2));
                    // The radius is stored only when the target table has a column for it.
                    if (m_run.Цель.Графы.ГрафаРадиуса != 0)
                        centre.Радиус = ТекстЧисла(radius);
                    centre.НеНормализовать = true;
                    m_imported += 1;
                } else if (code == 3) {
                    append(y1, x1, contour, note).НеНормализовать = true;
                    append(y2, x2, contour, note).НеНормализовать = true;
                    m_imported += 2;
                } else {
                    // Four corners in order round the rectangle; the first is not repeated at the
                    // end.
                    append(y1, x1, contour, note);
                    append(y2, x1, contour, note);
                    append(y2, x2, contour, note);
                    append(y1, x2, contour, note);
                    m_imported += 4;
                }
            } else {
                const int sections = Счет(Число(E8));
                for (int s = 1; s <= sections; ++s) {
                    m_run.НачатьКонтур();
                    // The index that the section's first point will get, taken before anything is
                    // appended.
                    const int first = m_run.ИндексПоследнейТочки() + 1;
                    const int nodes = Счет(Число(E9(s)));
                    for (int v = 1; v <= nodes; ++v) {
                        const double x = Округленное(E10Y(s, v));
                        const double y = Округленное(E10X(s, v));
                        const int last = m_run.ИндексПоследнейТочки();
                        // Drops a node that equals the previous one after rounding. The test on v
                        // keeps a section's first node from being compared with the last point of
                        // the preceding contour.
                        if (v > 1 && last >= 0 && points[static_cast<size_t>(last)].X == x &&
                            points[static_cast<size_t>(last)].Y == y)
                            continue;
                        ТочкаЧертежа& point = append(x, y, contour, note);
                        if (code == 4) {
                            // Nodes before the last are marked as an open line as they arrive. If
                            // the last node meets the first, as in (0,0), (10,0), (0,0), the marks
                            // of the whole section are taken back and it counts as closed.
                            point.НеНормализовать = v < nodes;
                            const ТочкаЧертежа& start = points[static_cast<size_t>(first)];
                            if (v == nodes && start.X == x && start.Y == y)
                                for (size_t k = static_cast<size_t>(first); k < points.size(); ++k)
                                    points[k].НеНормализовать = false;
                            m_imported += 1;
                        } else if (v != nodes) {
                            // The last node of a region is appended but not counted, so a ring of
                            // five distinct consecutive nodes adds 4.
                            m_imported += 1;
                        }
                    }
                }
            }
        }
        if (i < n)
            Выполнить(D5);
    }
}

// Second pass, for point objects. It relies on the shapes being read already and on the registry
// being filled when one number per place is wanted.
void ИмпортИзMapInfo::Точки(int n) {
    const ОтветыMIF& answers = ответыMIF();
    const ПараметрыВставки& options = m_run.Параметры;
    МассивТочек& points = m_run.Набор.ТочкиЧертежа;
    ДобавлениеТочекИмпорта places(m_run, false);
    auto designation = [&](const ТочкаЧертежа& point, const QString& name) {
        // With this option a point already registered at the place lends its designation, and the
        // name from the column is used when none is found.
        if (options.ИмпортОдинНомер) {
            const int found = m_run.ТочкиВсехТаблиц.НайтиПоМесту(point.X, point.Y);
            if (found >= 0)
                return m_run.ТочкиВсехТаблиц.Записи()[static_cast<size_t>(found)].Обозначение;
        }
        return name;
    };
    Выполнить(D4);
    for (int i = 1; i <= n; ++i) {
        if (Счет(Число(E6)) == 5) {
            const QString name = Значение(answers.ИмпортСтолбецОбозначений);
            const QString note = Значение(answers.ИмпортСтолбецПримечаний);
            const QString contour = Значение(answers.ИмпортСтолбецКонтуров);
            const double x = Округленное(E7(2));
            const double y = Округленное(E7(1));
            bool named = false;
            // Looked up before the object adds a point of its own, so it finds earlier points
            // only.
            const std::vector<int> coincident = places.НаМесте(x, y);
            for (const int j : coincident) {
                ТочкаЧертежа& point = points[static_cast<size_t>(j)];
                // Notes are merged only when coincident points are left out, because otherwise the
                // object's own point carries the note. "a" followed by "b" gives "a; b".
                if (!note.isEmpty() && options.ИмпортБезСовпадающихТочек)
                    point.Примечание = point.Примечание.isEmpty() ? note : point.Примечание + QStringLiteral("; ") + note;
                if (!name.isEmpty()) {
                    point.Обозначение = designation(point, name);
                    named = true;
                    m_run.ТочкиВсехТаблиц.Добавить(point.X, point.Y, point.Обозначение);
                }
            }
            // With the option on, an object that met an earlier point adds none; in all other
            // cases it becomes a separate one-point contour.
            if (!(options.ИмпортБезСовпадающихТочек && !coincident.empty())) {
                m_run.НачатьКонтур();
                ТочкаЧертежа& point = m_run.ДобавитьТочку(x, y, QString());
                point.КлючКонтура = contour;
                point.Примечание = note;
                point.НеНормализовать = true;
                if (!name.isEmpty()) {
                    point.Обозначение = designation(point, name);
                    named = true;
                    m_run.ТочкиВсехТаблиц.Добавить(point.X, point.Y, point.Обозначение);
                }
                // The point was added through the run directly, so the look-up has to be told, or
                // a later object at this place would miss it.
                places.УчестьДобавленную();
            }
            // Counts objects, not points written: one merged into existing points still counts,
            // and its name counts once however many points took it.
            m_imported += 1;
            m_names += named ? 1 : 0;
        }
        if (i < n)
            Выполнить(D5);
    }
}

bool ИмпортИзMapInfo::Выполнить(const МестоИмпорта& место) {
    ПараметрыВставки& options = m_run.Параметры;
    auto target = НайтиЦельИмпорта(m_env.план(), m_env.описания(), место, options, prompter(), statusSink());
    if (!target)
        return false;
    m_run.Цель = *target;
    m_env.УбратьКомбо();
    if (prompter().message(Вопрос, MessageButtons::YesNo, MessageIcon::Question, НазваниеПрограммы) != Answer::Yes)
        return false;
    statusSink().showStatus(QStringLiteral("Идет импорт объекта из MapInfo..."));
    ПоказПараметровВставки показ;
    показ.УточняемыеГрафы = m_run.Цель.УточняемыеГрафы;
    if (!m_run.окно().диалогПараметров().Показать(m_tables, показ, m_run.Параметры)) {
        statusSink().showStatus(НеВыполнен);
        return false;
    }
    if (m_run.Цель.УточняемыеГрафы && options.ИмпортУточненные)
        СдвинутьКУточненным(m_run.Цель.Графы);
    statusSink().showStatus(QStringLiteral("Идет импорт координат..."));
    try {
        const auto extent = ОхватВыделения();
        if (!extent)
            return false;
        // Measuring released the session, so it is attached again, and the count and clause are
        // read afresh.
        if (!Подключить())
            return false;
        const int n = Счет(Число(E1));
        const QString clause = Текст(E2);
        // The measured extent replaces the provisional range before either pass reads a
        // coordinate.
        Выполнить(D3(clause, ДесятичнаяЗаписьЧисла(extent->minX), ДесятичнаяЗаписьЧисла(extent->minY),
                     ДесятичнаяЗаписьЧисла(extent->maxX), ДесятичнаяЗаписьЧисла(extent->maxY)));

        // The columns; a failing query leaves the dialog without the label or the names.
        ОтветыMIF& answers = ответыMIF();
        const QString label = m_session.Eval(E11).value_or(QString());
        // Choices left from an earlier import are removed, while the numbering answer is kept and
        // passed to the request.
        answers.ОчиститьСтолбцы();
        // Starts with no columns and no preset point list; both are filled in below. The final
        // false asks for item texts, since the passes build expressions from column names.
        ЗапросMIF request = ЗапросMIF::ПоПротоколу({}, -1, m_run.Цель.Графы.ГрафаПримечания != 0,
                                                 answers.ИмпортНумероватьКонтуры, false);
        const int columns = Счет(ЧислоТекста(m_session.Eval(E12).value_or(QString())));
        for (int c = 1; c <= columns; ++c) {
            const auto name = m_session.Eval(E13(c));
            if (!name)
                break;
            request.Столбцы << *name;
            // The size after adding is the right position because "(нет)" takes position 0: a
            // label in the second column gives 2. The first match wins.
            if (*name == label && request.Позиции[0] < 0)
                request.Позиции[0] = static_cast<int>(request.Столбцы.size());
        }
        if (!m_run.окно().диалогMIF().Показать(request, answers)) {
            statusSink().showStatus(НеВыполнен);
            return false;
        }
        m_run.НумероватьКонтуры = answers.ИмпортНумероватьКонтуры;

        Фигуры(n);
        // Set before the registry is built, which takes this code as an argument.
        m_run.КодРазделаУчастка = место.ТегВкладки;
        if (options.ИмпортОдинНомер)
            m_run.ТочкиВсехТаблиц = ТочкиВТаблицахПрограммы(m_tables, m_run.КодРазделаУчастка);
        Точки(n);
    } catch (const Сбой&) {
        // Points gathered so far stay in the run object but go no further, as the common finish is
        // not called.
        m_session.Освободить();
        statusSink().showStatus(НеВыполнен);
        Предупредить(ОшибкаИмпорта);
        return false;
    }
    m_session.Освободить();
    // The common end of the MIF file (its contour keys and order), without default styles.
    m_run.Расширение = QStringLiteral(".mif");
    m_run.СтилиПодтверждены = false;
    if (!ЗавершитьИмпортТочек(m_run, m_env))
        return false;
    statusSink().showStatus(QStringLiteral("Импортировано точек: %1, найдено наименований точек (взятых из подписей "
                                           "точек): %2.")
                                .arg(m_imported)
                                .arg(m_names));
    return true;
}
