#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "coordimport/CoordinateImportCommand.h"
#include "coordimport/ImportWarnings.h"

#include "app/Globals.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "app/UserFolders.h"
#include "coordimport/CoordinateNumber.h"
#include "coordimport/CoordinateTextReaders.h"
#include "coordimport/DxfReader.h"
#include "coordimport/FileColumns.h"
#include "coordimport/MifReader.h"
#include "coordimport/ObjectFileReader.h"
#include "coordimport/OfficeTableReaders.h"
#include "geometry/ContourNormalisation.h"
#include "geometry/ContourOrder.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanTables.h"
#include "geometry/PointNumbering.h"
#include "geometry/PointTableWriter.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/GridHelpers.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/TextGrid.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"

const QString ФильтрИмпорта = QStringLiteral(
    "Файлы объектов Тессера (*.kzv)|*.kzv|Файлы Microsoft Excel (*.xls)|*.xls|Файлы Microsoft Word (*.doc)|*.doc|"
    "Текстовые файлы (*.txt)|*.txt|Файлы с разделителями: Tab или ; (*.csv)|*.csv|"
    "Файлы обмена чертежами AutoCAD (*.dxf)|*.dxf|Формат обмена MapInfo (*.mif)|*.mif|"
    "Тахеометр LEICA TC307 (*.tob)|*.tob|Тахеометр 2ТА5 (*.txt)|*.txt|Файлы OpenOffice.org Calc (*.ods)|*.ods|"
    "Все файлы (*.*)|*.*|");

namespace {

constexpr int ФильтрТА5 = 9;

// The readers of every kind of coordinate file, kept by the import for the program's life (they
// keep nothing between runs).
struct ЧтенияКоординат {
    ЧтениеТахеометра tob = ЧтениеТахеометра::TOB();
    ЧтениеТахеометра та5 = ЧтениеТахеометра::ТА5();
    ЧтениеТекста текст;
    ЧтениеCSV csv;
    ЧтениеMIF mif;
    ЧтениеDXF dxf;
    ЧтениеТаблицыWord word;
    ЧтениеТаблицыExcel excel;
    ЧтениеФайлаОбъектов объекты;
    // The readers of the other kinds by their extension keys.
    const std::map<QString, ЧтениеФайлаКоординат*> поРасширению{
        {QStringLiteral(".tob"), &tob},  {QStringLiteral(".csv"), &csv},    {QStringLiteral(".mif"), &mif},
        {QStringLiteral(".dxf"), &dxf},  {QStringLiteral(".doc"), &word},   {QStringLiteral("docx"), &word},
        {QStringLiteral(".odt"), &word}, {QStringLiteral(".xls"), &excel},  {QStringLiteral("xlsx"), &excel},
        {QStringLiteral(".ods"), &excel}, {QStringLiteral(".kzv"), &объекты}};
};

ЧтенияКоординат& чтения() {
    static ЧтенияКоординат readers;
    return readers;
}

// The prefix of automatic contour keys: the plot's designation field of the target's instance.
QString ПрефиксКонтуров(const ПрогонИмпортаТочек& run, СредаПлана& среда) {
    const QString key = run.Цель.Графы.КлючОбозначенияУчастка;
    if (key.isEmpty())
        return {};
    const int d = среда.описания().НомерЗакладки(key);
    if (d < 0)
        return {};
    const QString text = ОбрезатьПробелы(среда.план().value(НомерЭлемента(run.Цель.НомерЭкземпляра, d)));
    return text == QStringLiteral("-") ? QString() : text;
}

// The drawing point of a record: place, designation and contour key, the other fields empty.
ТочкаЧертежа ТочкаЗаписи(const ПрогонИмпортаТочек& run, ЗаписьИмпорта record) {
    ТочкаЧертежа point;
    point.X = record.X;
    point.Y = record.Y;
    point.Обозначение = std::move(record.Обозначение);
    point.КлючКонтура = run.КлючЗаписи(record);
    return point;
}

// What the reader left unread, as the status says it after the count of points: the lines
// passed over, the rows of coordinates outside the rows read, the columns not read and the points
// far from the others («, пропущено строк: 1, не прочитан столбец 4 «Mt»»).
QString непрочитанноеСловами(const ПрогонИмпортаТочек& run, size_t passedOver) {
    QString text;
    if (passedOver > 0)
        text += QStringLiteral(", пропущено строк: ") + QString::number(passedOver);
    if (!run.непрочитанныеСтроки.empty())
        text += QStringLiteral(", не прочитано строк с координатами: ") + QString::number(run.непрочитанныеСтроки.size());
    const QStringList& columns = run.непрочитанныеСтолбцы;
    if (columns.size() == 1)
        text += QStringLiteral(", не прочитан столбец ") + columns.front();
    else if (columns.size() > 1)
        text += QStringLiteral(", не прочитано столбцов: %1 (%2)").arg(columns.size()).arg(columns.join(QStringLiteral(", ")));
    if (!run.точкиВдали.empty())
        text += QStringLiteral(", точек далеко от остальных: ") + QString::number(run.точкиВдали.size());
    return text;
}

// Gives the points of a drawing section the run's default styles.
void ДатьСтилиПоУмолчанию(МассивТочек& points, const СтилиТочекПоУмолчанию& defaults) {
    for (ТочкаЧертежа& point : points) {
        if (point.Радиус.isEmpty())
            point.ТипТочки = defaults.ЗнакТочкиПоУмолчанию;
        point.ЦветТочки = defaults.ЦветТочкиПоУмолчанию;
        point.ТипЛинии = defaults.СтильЛинииПоУмолчанию;
        point.ЦветЛинии = defaults.ЦветЛинииПоУмолчанию;
    }
}

// The records of a text, CSV or tachymeter file under their contour starts, contour by contour:
// each contour made into drawing points, normalised, numbered, given the default styles when
// `styles`, written into the grid (when there is one) and its points kept back in the records,
// in their new order with their numbers. Only one contour is held as drawing points at a time.
// The contours' records share their contour key: a key changes only where a contour begins.
void ЗаписиКонтурамиВТаблицу(ПрогонИмпортаТочек& run, TextGrid* grid, const ГрафыЗаписиТочек& columns, bool styles) {
    МассивЗаписей& records = run.Записи;
    const МассивНачал& starts = run.Набор.НачалаКонтуров;
    МассивОбработки& processed = run.Набор.КонтурОбработан;
    processed.clear();
    processed.reserve(starts.size());
    const int upper = static_cast<int>(records.size()) - 1;
    const МассивНачал whole{0};
    std::optional<ЗаписьТочекВТаблицу> writer;
    if (grid) {
        ЗарезервироватьСтрокиТочек(*grid, records.size(), starts.size());
        writer.emplace(*grid, columns);
    }
    // The numbers given in one contour never repeat a designation a point of another keeps.
    QSet<QString> kept;
    const ПараметрыВставки& options = run.Параметры;
    if (options.ИмпортНумерация == 1 &&
        std::any_of(records.begin(), records.end(), [](const ЗаписьИмпорта& r) { return БезОбозначения(r.Обозначение); }))
        for (const ЗаписьИмпорта& record : records)
            if (!БезОбозначения(record.Обозначение))
                kept.insert(ОставленноеОбозначение(record.Обозначение, options));
    МассивТочек contour;
    for (size_t k = 0; k < starts.size(); ++k) {
        const int first = std::max(starts[k], 0);
        const int last = std::min(k + 1 < starts.size() ? starts[k + 1] - 1 : upper, upper);
        contour.clear();
        for (int i = first; i <= last; ++i)
            contour.push_back(ТочкаЗаписи(run, std::move(records[static_cast<size_t>(i)])));
        if (contour.empty()) {
            processed.emplace_back();
        } else {
            processed.push_back(НормализоватьКонтуры(contour, whole, run.Параметры).front());
            ПронумероватьТочки(contour, whole, run.Параметры, run.ТочкиВсехТаблиц, &run.Обозначения, &kept);
            if (styles)
                ДатьСтилиПоУмолчанию(contour, run.стили());
        }
        if (writer)
            writer->Контур(contour);
        for (size_t i = 0; i < contour.size(); ++i) {
            ЗаписьИмпорта& record = records[static_cast<size_t>(first) + i];
            record.X = contour[i].X;
            record.Y = contour[i].Y;
            record.Обозначение = std::move(contour[i].Обозначение);
        }
    }
}

// "Один номер для всех совпадающих точек" over the whole import, whatever the order of its
// points: a point without a designation that stands where a point of the import has one (at the
// centimetres the points table keeps) takes that designation, also when the designated point
// comes later; the first designation at a place counts. A place the plan's or an earlier
// point's registry record already names is left to the numbering, which gives it that name.
template <typename Points>
void ОдноОбозначениеМеста(Points& points, const РеестрТочек& registry) {
    РеестрТочек named;
    for (const auto& p : points)
        if (!БезОбозначения(p.Обозначение) && named.НайтиПоМесту(p.X, p.Y) < 0)
            named.Добавить(p.X, p.Y, p.Обозначение);
    if (named.Записи().empty())
        return;
    for (auto& p : points) {
        if (!БезОбозначения(p.Обозначение) || registry.НайтиПоМесту(p.X, p.Y) >= 0)
            continue;
        if (const int found = named.НайтиПоМесту(p.X, p.Y); found >= 0)
            p.Обозначение = named.Записи()[static_cast<size_t>(found)].Обозначение;
    }
}

}  // namespace

ЧтениеФайлаКоординат* ЧтениеПоРасширению(const QString& расширение, int индексФильтра) {
    ЧтенияКоординат& r = чтения();
    if (расширение == QStringLiteral(".txt"))
        return индексФильтра == ФильтрТА5 ? static_cast<ЧтениеФайлаКоординат*>(&r.та5) : &r.текст;
    const auto found = r.поРасширению.find(расширение);
    return found != r.поРасширению.end() ? found->second : nullptr;
}

ТочкаЧертежа& ПрогонИмпортаТочек::ДобавитьТочку(double x, double y, const QString& designation) {
    ТочкаЧертежа& point = Набор.ТочкиЧертежа.emplace_back();
    point.X = x;
    point.Y = y;
    point.Обозначение = designation;
    return point;
}

МассивТочек ПрогонИмпортаТочек::Точки() const {
    if (Записи.empty())
        return Набор.ТочкиЧертежа;
    МассивТочек points;
    points.reserve(Записи.size());
    for (const ЗаписьИмпорта& record : Записи) {
        ТочкаЧертежа& point = points.emplace_back(ТочкаЗаписи(*this, record));
        point.Обозначение = QString(point.Обозначение.constData(), point.Обозначение.size());
    }
    return points;
}

void ПрогонИмпортаТочек::найтиТочкиВдали() {
    точкиВдали.clear();
    if (!Записи.empty()) {
        const ОбластьТочек range(Записи.size(), [this](std::size_t i) {
            return std::array<double, 2>{Записи[i].X, Записи[i].Y};
        });
        if (range.известна())
            for (const ЗаписьИмпорта& record : Записи)
                if (!range.внутри(record.X, record.Y))
                    точкиВдали.push_back(record.строка);
        return;
    }
    const МассивТочек& points = Набор.ТочкиЧертежа;
    const ОбластьТочек range(points.size(), [&points](std::size_t i) {
        return std::array<double, 2>{points[i].X, points[i].Y};
    });
    if (range.известна())
        for (const ТочкаЧертежа& point : points)
            if (!range.внутри(point.X, point.Y))
                точкиВдали.push_back(point.СтрокаТаблицы);
}

ИмпортТочек::ИмпортТочек(СредаПлана& среда, const ТаблицыПлана& таблицы, ПараметрыВставки& параметры,
                         СтилиТочекПоУмолчанию& стили, ОкноИмпортаТочек& окно)
    : m_env(среда), m_tables(таблицы), m_run(параметры, стили, окно) {}

bool ИмпортТочек::Выполнить(const МестоИмпорта& место) {
    ПараметрыВставки& options = m_run.Параметры;
    auto target = НайтиЦельИмпорта(m_env.план(), m_env.описания(), место, options, prompter(), statusSink());
    if (!target)
        return false;
    m_run.Цель = *target;
    // A cell editor open over the target closes with its text before anything is asked.
    m_env.УбратьКомбо();
    if (!ВыбратьФайлИмпорта())
        return false;
    ПоказПараметровВставки показ;
    показ.УточняемыеГрафы = m_run.Цель.УточняемыеГрафы;
    if (!m_run.окно().диалогПараметров().Показать(m_tables, показ, m_run.Параметры)) {
        statusSink().showStatus(НеВыполнен);
        return false;
    }
    m_run.КодРазделаУчастка = место.ТегВкладки;
    if (options.ИмпортОдинНомер)
        m_run.ТочкиВсехТаблиц = ТочкиВТаблицахПрограммы(m_tables, m_run.КодРазделаУчастка);
    if (m_run.Цель.УточняемыеГрафы && options.ИмпортУточненные)
        СдвинутьКУточненным(m_run.Цель.Графы);
    if (РазделЧертеж(m_run.Цель.ИндексРаздела))
        m_run.СтилиПодтверждены = m_run.окно().диалогСтилей().Показать();
    statusSink().showStatus(QStringLiteral("Идет импорт координат..."));
    m_run.Расширение = m_run.Путь.right(4).toLower();
    ЧтениеФайлаКоординат* reader = ЧтениеПоРасширению(m_run.Расширение, m_run.ИндексФильтра);
    if (!reader) {
        prompter().message(QStringLiteral("Импорт из файла такого формата не предусмотрен."), MessageButtons::Ok,
                           MessageIcon::Warning, НазваниеПрограммы);
        statusSink().showStatus(QStringLiteral("Импорт не был выполнен."));
        return false;
    }
    if (reader->Прочитать(m_run.Путь, m_run) == ИтогЧтения::Завершено)
        return false;
    return ЗавершитьИмпортТочек(m_run, m_env);
}

bool ИмпортТочек::ВыбратьФайлИмпорта() {
    const QString stored = SettingsStore::value(QStringLiteral("User"), QStringLiteral("iImpExt"), QStringLiteral("1"));
    int filterIndex = static_cast<int>(ЧислоТекста(QString(u'0' + stored)));
    QString& folder = папкиПользователя().ПапкаИмпорта;
    if (!QFileInfo(folder).isDir()) {
        folder = ПапкаПрограммы() + QStringLiteral("/Импорт");
        if (!QFileInfo(folder).isDir())
            folder = ПапкаПрограммы();
    }
    statusSink().showStatus(QStringLiteral("Выберите файл для импорта."));
    const auto chosen = fileChooser().openFileWithFilter(QStringLiteral("Импорт"), folder, QString(),
                                                         filterFromWindowsForm(ФильтрИмпорта), filterIndex);
    statusSink().showStatus(QStringLiteral("Идет импорт данных."));
    const QString path = chosen.value_or(QString());
    if (!path.isEmpty()) {
        const QString parent = QFileInfo(path).absolutePath();
        if (!parent.isEmpty())
            folder = parent;
    }
    if (path.isEmpty()) {
        statusSink().showStatus(НеВыполнен);
        return false;
    }
    SettingsStore::setValue(QStringLiteral("User"), QStringLiteral("iImpExt"), QString::number(filterIndex));
    if (!QFileInfo(path).isFile()) {
        statusSink().showStatus(НеВыполнен);
        prompter().message(QStringLiteral("Файл не был найден."), MessageButtons::Ok, MessageIcon::Warning,
                           НазваниеПрограммы);
        return false;
    }
    m_run.Путь = path;
    m_run.ИндексФильтра = filterIndex;
    return true;
}

bool ЗавершитьИмпортТочек(ПрогонИмпортаТочек& run, СредаПлана& среда) {
    МассивТочек& points = run.Набор.ТочкиЧертежа;
    МассивЗаписей& records = run.Записи;
    МассивНачал& starts = run.Набор.НачалаКонтуров;
    const int count = run.ЧислоТочек();
    const QString& ext = run.Расширение;
    if (((ext == QStringLiteral(".mif") && run.НумероватьКонтуры) || ext == QStringLiteral(".dxf")) && count > 0) {
        const QString prefix = ПрефиксКонтуров(run, среда);
        const int drawn = static_cast<int>(points.size());
        for (int c = 0; c < static_cast<int>(starts.size()); ++c) {
            const int first = starts[static_cast<size_t>(c)];
            const int last = c + 1 < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(c) + 1] : drawn;
            const QString key = starts.size() < 2 ? QString() : prefix + u'(' + QString::number(c + 1) + u')';
            for (int i = first; i < last && i < drawn; ++i)
                points[static_cast<size_t>(i)].КлючКонтура = key;
        }
    }
    // Lines the reader passed over: counted in the status, named in one warning after the run.
    std::vector<int>& skipped = run.ПропущенныеСтроки;
    std::sort(skipped.begin(), skipped.end());
    skipped.erase(std::unique(skipped.begin(), skipped.end()), skipped.end());
    const auto& twoWays = run.ДвоякиеСтроки;
    const size_t passedOver = skipped.size() + twoWays.size();
    const QString skippedText = непрочитанноеСловами(run, passedOver);
    const auto warnSkipped = [&run, &skipped, &twoWays, count] {
        const QString file = QFileInfo(run.Путь).fileName();
        QStringList said;
        // Nothing read at all: which fields were read as X and Y, and why each line was refused.
        if (!skipped.empty() && count == 0 && !run.ПоляКоординат.isEmpty())
            said << ПредупреждениеНетТочек(skipped, run.ПричиныПропуска, run.ПоляКоординат, run.СоветПоПолям, file);
        else if (!skipped.empty())
            said << ПредупреждениеОПропусках(skipped, file, run.МестоСтрок);
        if (!twoWays.empty())
            said << ПредупреждениеОДвояких(twoWays, file, run.МестоСтрок);
        said << run.замечания;
        if (!run.точкиВдали.empty())
            said << ПредупреждениеОТочкахВдали(run.точкиВдали, file, run.МестоСтрок);
        if (!said.isEmpty())
            prompter().message(said.join(u'\n'), MessageButtons::Ok, MessageIcon::Warning, НазваниеПрограммы);
    };
    if (count == 0) {
        statusSink().showStatus(skippedText.isEmpty() ? QStringLiteral("Нет ни одной точки для импорта.")
                                                      : QStringLiteral("Нет ни одной точки для импорта") + skippedText + u'.');
        warnSkipped();
        return false;
    }
    // The readers of text, CSV and tachymeter files leave compact records.
    const bool compact = !records.empty();
    const ПараметрыВставки& options = run.Параметры;
    if (options.ИмпортПоменятьXY) {
        ПоменятьXY(points);
        for (ЗаписьИмпорта& record : records)
            std::swap(record.X, record.Y);
    }
    if (options.ИмпортОдинНомер) {
        if (compact)
            ОдноОбозначениеМеста(records, run.ТочкиВсехТаблиц);
        else
            ОдноОбозначениеМеста(points, run.ТочкиВсехТаблиц);
    }
    const auto closingStarts = [&] { return compact ? СовпадающиеТочки(records) : СовпадающиеТочки(points); };
    const auto orderContours = [&] {
        if (!compact) {
            УпорядочитьКонтуры(points, starts);
            return;
        }
        ПереставитьЗаписи(records, ПорядокЗаписейКонтуров(starts, count, [&run](int first) {
                              return run.КлючЗаписи(run.Записи[static_cast<size_t>(first)]);
                          }));
    };
    // Points before the first contour line of a text file form a contour of their own.
    if (!starts.empty() && starts.front() != 0)
        starts.insert(starts.begin(), 0);
    if (ext == QStringLiteral(".mif")) {
        if (!run.НумероватьКонтуры)
            orderContours();
    } else if (ext == QStringLiteral(".dxf") || ext == QStringLiteral(".txt")) {
        if (starts.empty())
            starts = closingStarts();
        else
            orderContours();
    } else {
        starts = closingStarts();
    }
    const bool styles = РазделЧертеж(run.Цель.ИндексРаздела) && run.СтилиПодтверждены;
    if (!compact) {
        run.Набор.КонтурОбработан = НормализоватьКонтуры(points, starts, options);
        ПронумероватьТочки(points, starts, run.Параметры, run.ТочкиВсехТаблиц);
        if (styles)
            ДатьСтилиПоУмолчанию(points, run.стили());
        if (run.СказатьПослеНумерации)
            run.СказатьПослеНумерации(points);
    }
    const ГрафыТаблицыИмпорта& g = run.Цель.Графы;
    ГрафыЗаписиТочек columns;
    columns.Обозначение = g.ГрафаОбозначения;
    columns.X = g.ГрафаX;
    columns.Y = g.ГрафаY;
    columns.СТекущейСтроки = options.ИмпортСТекущейСтроки;
    columns.ПустаяСтрока = options.ИмпортПустаяСтрока;
    columns.Контур = g.ГрафаКонтура;
    columns.Примечание = g.ГрафаПримечания;
    columns.Радиус = g.ГрафаРадиуса;
    columns.ТипТочки = styles ? g.ГрафаЗнака : 0;
    columns.ТипЛинии = styles ? g.ГрафаТипаЛинии : 0;
    columns.ЦветТочки = styles ? g.ГрафаЦветаТочки : 0;
    columns.ЦветЛинии = styles ? g.ГрафаЦветаЛинии : 0;
    columns.КоординатыСТочкой = ЧислаГрафыСТочкой(среда.описания(), run.Цель.НомерЭлемента, g.ГрафаX) &&
                                ЧислаГрафыСТочкой(среда.описания(), run.Цель.НомерЭлемента, g.ГрафаY);
    columns.КоординатыДвумяЗнаками = ЧислаГрафыДвумяЗнаками(среда.описания(), run.Цель.НомерЭлемента, g.ГрафаX) &&
                                     ЧислаГрафыДвумяЗнаками(среда.описания(), run.Цель.НомерЭлемента, g.ГрафаY);
    PlanDocument& plan = среда.план();
    TextGrid* grid = plan.grid(run.Цель.НомерЭлемента);
    if (!grid) {
        // The records are still made into the contours' points, as with a table.
        if (compact)
            ЗаписиКонтурамиВТаблицу(run, nullptr, columns, styles);
        statusSink().showStatus(НеВыполнен);
        return false;
    }
    {
        // The table tells its window of the change once, when it is written, numbered and
        // normalised: not once a cell and a row (a million points are millions of changes, each
        // laying out the window's grid and its row headers again).
        struct Перерисовка {
            TextGrid& g;
            const bool было = g.redraw();
            ~Перерисовка() { g.setRedraw(было); }
        } перерисовка{*grid};
        grid->setRedraw(false);
        if (compact)
            ЗаписиКонтурамиВТаблицу(run, grid, columns, styles);
        else
            ТочкиВТаблицу(*grid, points, starts, columns);
        НормализоватьЧислаТаблицы(plan, среда.описания(), run.Цель.НомерЭлемента);
        среда.ПронумероватьСтроки(*grid, run.Цель.НомерЭлемента);
    }
    QString status = QStringLiteral("Импортировано точек: ") + QString::number(count) + skippedText;
    if (!run.Лист.isEmpty())
        status += QStringLiteral(" (лист \"%1\")").arg(run.Лист);
    // "Отмена" in "Импорт сведений" imports the points all the same, without the default styles.
    if (РазделЧертеж(run.Цель.ИндексРаздела) && !run.СтилиПодтверждены)
        status += QStringLiteral(", без стилей по умолчанию");
    statusSink().showStatus(status);
    plan.УстановитьПланИзменен(true);
    среда.ЗаголовокОкна();
    warnSkipped();
    return true;
}
