#include <QSet>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "planfile/PlanReaderSections.h"

#include "model/SectionTable.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileFormat.h"
#include "plan/PlanFileState.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

namespace ЧтениеПлана::чтение {

namespace {

// A section line sets the section's instances: their count, which exist and which print. With
// `после` above 0 the section already has its instances 1..`после` from an earlier line: only
// those above are taken from this one, and only when it counts more.
bool readSectionLine(СредаПлана& среда, const QStringList& items, int после = 0) {
    if (items.size() < 3)
        return false;
    const int s = НомерРаздела(items[1]);
    if (s < 0)
        return false;
    const std::optional<int> count = ЧислоВНачале(items[2]);
    if (!count || *count < 0)
        return false;
    PlanDocument& plan = среда.план();
    const int n = *count;
    // The editor's tables end at instance 300: a higher count is cut there.
    const int kept = std::min(n, МаксЭкземпляров);
    if (после > 0 && kept <= после)
        return true;
    plan.УстановитьЧислоЭкземпляров(s, kept);
    for (int i = после + 1; i <= kept; ++i) {
        const qsizetype item = i + 2;
        if (item < items.size())
            plan.УстановитьЭкземпляр(s, i, items[item] == u"1");
    }
    // Instances above the count stay off: they would be beyond every tab and every save.
    for (int i = std::max(kept, 1) + 1; i <= МаксЭкземпляров; ++i) {
        plan.УстановитьЭкземпляр(s, i, false);
        plan.УстановитьПечать(s, i, false);
    }
    if (items.size() > static_cast<qsizetype>(n) + 3) {
        for (int i = после + 1; i <= kept; ++i) {
            const qsizetype item = static_cast<qsizetype>(n) + 2 + i;
            if (item < items.size())
                plan.УстановитьПечать(s, i, items[item] == u"1");
        }
    }
    return true;
}

// The dates of the built instances start empty: a date field takes the value of its line, and
// one the text holds no line for stays empty (only a new plan's dates take the day). Their
// element numbers, so that a save writes no line for a date still empty either.
QSet<int> emptyDates(СредаПлана& среда) {
    PlanDocument& plan = среда.план();
    PlanDescriptions& описания = среда.описания();
    QSet<int> dates;
    const int fields = std::min(описания.fieldCount(), ЭлементовВЭкземпляре);
    for (int s = 0; s < описания.числоРазделов(); ++s) {
        QList<int> dateFields;
        for (int d = std::max(0, описания.НачалоРаздела(s)); d < std::min(описания.НачалоРаздела(s + 1), fields); ++d)
            if (описания.ЗаклВид(d) == u"Дата")
                dateFields << d;
        if (dateFields.isEmpty())
            continue;
        for (int j : plan.instancesToBuild(s))
            for (int d : dateFields)
                if (const int n = НомерЭлемента(j, d); plan.hasValue(n)) {
                    plan.setValue(n, QString());
                    dates.insert(n);
                }
    }
    return dates;
}

// Makes the instances present. One the section line counts (marked absent) keeps the print flag
// that line gives it; one beyond its count is printed, as a new instance is.
void построитьНеуказанные(PlanDocument& plan, const QSet<std::pair<int, int>>& made) {
    for (const auto& [s, instance] : made) {
        if (plan.ЧислоЭкземпляров(s) < instance) {
            plan.УстановитьЧислоЭкземпляров(s, instance);
            plan.УстановитьПечать(s, instance, true);
        }
        plan.УстановитьЭкземпляр(s, instance, true);
    }
}

}  // namespace

bool versionPass(СредаПлана& среда, const ОбходСтрок& lines, bool& force) {
    int generation = 0;
    // The value of the version line, null while none was found; that of the first near one.
    QString found;
    QString near;
    ЭлементыСтроки items;
    lines([&](QStringView line) {
        // Only a line that holds the key can name it as its field.
        if (!line.contains(КлючВерсииXML, Qt::CaseInsensitive))
            return true;
        items.разобрать(line);
        if (!isVersionLine(items)) {
            if (near.isNull() && isNearVersionLine(items))
                near = decoded(items, 3);
            return true;
        }
        found = decoded(items, 3);
        return false;
    });
    const bool exact = !found.isNull();
    if (!exact)
        found = near;
    if (!found.isNull()) {
        const ВерсияИзФайла version = ВерсияПоЗначению(found);
        generation = version.поколение;
        if (version.версия2017)
            force = true;
    }
    if (generation == 0) {
        if (found.isNull())
            prompter().message(QStringLiteral("При открытии в файле не найдено сведений о версии XML-схемы (приказа). "
                                              "Выбрана версия \"08\" по умолчанию."),
                               MessageButtons::Ok, MessageIcon::Information);
        else
            prompter().message(QStringLiteral("В файле указана версия XML-схемы (приказа) \"%1\", которую программа не знает. "
                                              "План открыт в версии \"08\".")
                                   .arg(found),
                               MessageButtons::Ok, MessageIcon::Information);
        generation = 8;
    }
    if (generation != среда.ВерсияXML())
        среда.СменитьВерсиюXML(generation);
    return exact;
}

void прочитатьСтроки(СредаПлана& среда, const Строки& lines, bool force, bool exactVersion,
                     const QSet<std::pair<int, int>>& made, qsizetype reportedBefore, const ПриемПропуска& пропуск,
                     Неуказанные* found) {
    PlanDocument& plan = среда.план();
    среда.ОчиститьРедактор();
    среда.растры().очистить();
    statusSink().repaint();

    // The section and raster lines are taken first, wherever they stand, so that every
    // instance they record is built before the values are filled in: a section line that
    // a damaged file holds after value lines loses no instance's values.
    const QString programFolder = Paths::dataRoot();
    ЭлементыСтроки items;
    // The section and raster lines by number (from 0), with whether each was taken.
    std::vector<std::pair<qsizetype, bool>> headed;
    // A section has one section line: a second one for it (a damaged or hand-joined file) is a
    // damaged line and the first one rules the instances it records. Where the second counts
    // more instances, those above the first's are built from it, so that no value line of
    // theirs is passed over.
    std::array<bool, ЧислоРазделов> sectionRead{};
    const qsizetype count = lines.отобрать({СловоРаздел, СловоРастр}, [&](qsizetype i, QStringView line) {
        items.разобрать(line);
        if (items.isEmpty())
            return;
        if (items[0] == СловоРаздел) {
            const int s = items.size() > 1 ? НомерРаздела(items.текст(1)) : -1;
            const bool again = s >= 0 && sectionRead[static_cast<size_t>(s)];
            if (again)
                readSectionLine(среда, items.список(), std::max(plan.ЧислоЭкземпляров(s), 1));
            const bool taken = !again && readSectionLine(среда, items.список());
            if (taken)
                sectionRead[static_cast<size_t>(s)] = true;
            headed.emplace_back(i, taken);
        } else if (items[0] == СловоРастр) {
            headed.emplace_back(i, ПрочитатьЗаписьРастра(items.список(), среда.растры(), programFolder));
        }
    });

    построитьНеуказанные(plan, made);
    среда.ПостроитьРаздел();
    QSet<int>& undated = plan.файл().датыБезСтроки;
    undated = emptyDates(среда);
    Загрузка load(среда, force, count);
    load.естьТочнаяВерсия = exactVersion;
    load.неуказанные = made;
    load.найдены = found;
    const int step = std::max<int>(1, static_cast<int>(count / 50));
    int sinceTick = 0;
    int tick = 0;
    size_t nextHeaded = 0;
    qsizetype i = 0;
    lines.обойти([&](QStringView line) {
        if (++sinceTick > step) {
            sinceTick = 0;
            ++tick;
            statusSink().showStatus(ТекстПрогресса(std::min(tick, 50)));
            statusSink().repaint();
        }
        items.разобрать(line);
        load.строка = i;
        // Blank lines and the header count as taken.
        bool taken = true;
        if (nextHeaded < headed.size() && headed[nextHeaded].first == i) {
            taken = headed[nextHeaded++].second;
        } else if (items.isEmpty()) {
            taken = line.trimmed().isEmpty();
        } else {
            const QStringView head = items[0];
            if (!same(head, МаркерПродукта) && !same(head, МаркерКартаПлан) && !same(head, СловоРаздел) &&
                !same(head, СловоРастр))
                taken = load.readValue(items);
        }
        const int number = static_cast<int>(i) + 1;
        const bool reported = i >= reportedBefore && !(found && found->перваяСтрока >= 0);
        ++i;
        if (!reported)
            return true;
        // A line cut inside a quoted item: its last item was read only as far as the line goes.
        if (!taken || items.оборвана())
            пропуск(number, taken ? ВидОшибки::НеПолностью : ВидОшибки::Пропущена, line);
        else if (load.исправлена)
            пропуск(number, ВидОшибки::Исправлена, line);
        else if (load.вместоПустого)
            пропуск(number, ВидОшибки::ВместоПустого, line);
        else if (load.создан)
            пропуск(number, ВидОшибки::СозданЭкземпляр, line);
        return true;
    });

    for (int n : load.grown)
        if (TextGrid* grid = plan.grid(n))
            среда.ПронумероватьСтроки(*grid, n);
    load.report();
}

}  // namespace ЧтениеПлана::чтение
