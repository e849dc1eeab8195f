#pragma once

#include <functional>

#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "records/RecordEditorOpener.h"
#include "support/FixtureDescriptions.h"

// A small plan for the record editor: the title sheet's engineer fields, a parts table of
// the formed parcels with its record and print columns, and the field pair of the
// encumbrance details, each section with instance 1.
struct RecordPlanFixture {
    FixtureDescriptions descriptions;
    PlanDocument plan;
    int engineer = -1;
    int parts = -1;
    int detail = -1;
    int detailText = -1;
    int partsRecordColumn = 0;
    int partsTextColumn = 0;

    explicit RecordPlanFixture(int version = 8) {
        descriptions.setVersion(version);
        engineer = descriptions.addField(0, "ТЛСведИн", "Исправить", "4. Сведения о кадастровом инженере");
        for (const char* key : {"КИФИО", "КИАттестат", "КИФСНИЛС", "КИТелефон", "КИАдрес", "КИЭлАдрес", "КИЮрЛицо",
                                "КИСРО", "КИДокФЮДоп"})
            descriptions.addField(0, QString::fromUtf8(key), "Текст");
        parts = descriptions.addField(4, "ОУСведенияОЧастях", "Таблица", "Части", "3");
        descriptions.addColumns("ОУСведенияОЧастях", {{.key = "ОУНомерЧасти"}, {.key = "ОУОграничение"},
                                                       {.key = "ОУXML", .width = "0"}});
        detail = descriptions.addField(4, "ОУСведОбОгрНев", "Исправить");
        detailText = descriptions.addField(4, "ОУСведОбОгр", "Текст");
        for (int d = 0; d < descriptions.fieldCount(); ++d)
            if (d != parts)
                plan.createValue(d);
        plan.createGrid(parts, 3, 4);
        partsTextColumn = descriptions.НомерГрафы("ОУСведенияОЧастях", "ОУОграничение");
        partsRecordColumn = descriptions.НомерГрафы("ОУСведенияОЧастях", "ОУXML");
        plan.УстановитьПланИзменен(false);
    }

    QString field(const char* key) { return plan.value(descriptions.НомерЗакладки(QString::fromUtf8(key))); }
    QString cell(int row, int col) { return plan.grid(parts)->text(row, col); }
};

// A window that runs a script on each showing instead of waiting for the user.
class ScriptedView final : public RecordEditorView {
public:
    using Script = std::function<void(RecordEditorSession&, int showing)>;
    explicit ScriptedView(Script script) : m_script(std::move(script)) {}
    void показать(RecordEditorSession& сессия) override {
        kinds.append(сессия.вид());
        captions.append(сессия.заголовок());
        m_script(сессия, showings++);
    }
    int showings = 0;
    QList<int> kinds;
    QStringList captions;

private:
    Script m_script;
};
