// The coordinate import command without its dialogs: a delimited text file of 100,000 points in
// 1,000 contours (each under its contour line) and a CSV file of 100,000 points in closed
// rings, each read, ordered, normalised, numbered and written into the formed plot's points.
#include <benchmark/benchmark.h>

#include "BenchHome.h"
#include "ConfirmingImportDialogs.h"
#include "YesPrompter.h"
#include "app/UserFolders.h"
#include "geometry/InsertOptions.h"
#include "geometry/PlanDocumentTables.h"
#include "import/CoordinateImportCommand.h"
#include "import/CoordinateTextReaders.h"
#include "import/ImportOptionsForm.h"
#include "model/SectionTable.h"
#include "plan/CurrentDescriptions.h"
#include "plan/DescriptionEnvironment.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDocument.h"
#include "plan/SectionRasters.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedShell.h"
#include "platform/ScriptedPrompter.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace {

constexpr int kContours = 1000;
constexpr int kPointsPerContour = 100;

class SemicolonColumns final : public ДиалогИмпортаТекста {
public:
    std::optional<НастройкиИмпортаТекста> Показать(int, bool) override {
        НастройкиИмпортаТекста settings;
        settings.Разделитель = u';';
        settings.Столбцы = {1, 2, 3};
        return settings;
    }
};

// A ring of points around (cx, cy), given counter-clockwise so that normalisation reverses it.
QString Ring(int contour, bool csv) {
    QString text;
    const double cx = 5000.0 + 300.0 * (contour % 40);
    const double cy = 8000.0 + 300.0 * (contour / 40);
    if (!csv)
        text += QStringLiteral("Контур %1\r\n").arg(contour + 1);
    for (int i = 0; i < kPointsPerContour; ++i) {
        const double a = 6.283185307179586 * (i % (kPointsPerContour - 1)) / (kPointsPerContour - 1);
        const QString x = QString::number(cx + 100 * std::cos(a), 'f', 2).replace(u'.', u',');
        const QString y = QString::number(cy + 100 * std::sin(a), 'f', 2).replace(u'.', u',');
        text += csv ? QStringLiteral("%1;%2\r\n").arg(x, y)
                    : QStringLiteral("%1;%2;%3\r\n").arg(i % 3 ? QString() : QString::number(i + 1), x, y);
    }
    return text;
}

void Import(benchmark::State& state, bool csv) {
    const QString home = ДомБенчмаркаСОписаниями();
    QDir().mkpath(home + "/Импорт");
    папкиПользователя().ПапкаИмпорта = home + "/Импорт";
    const QString path = home + (csv ? "/Импорт/points.csv" : "/Импорт/points.txt");
    {
        QString text;
        for (int c = 0; c < kContours; ++c)
            text += Ring(c, csv);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toLatin1());
    }
    YesPrompter prompter;
    const Service<Prompter>::Scope prompterInstalled(prompter);
    RecordingStatusSink status;
    ConfirmOptions options;
    SemicolonColumns columns;
    const Service<ДиалогПараметровВставки>::Scope optionsInstalled(options);
    const Service<ДиалогИмпортаТекста>::Scope columnsInstalled(columns);
    ScriptedFileChooser chooser;

    PlanDocument plan;
    ТаблицаРастров rasters;
    СредаОписаний env(plan, rasters);
    env.ОчиститьРедактор();
    const int s = НомерРаздела("ОбразуемыеУчастки");
    plan.УстановитьЭкземпляр(s, 1, true);
    plan.УстановитьЧислоЭкземпляров(s, 1);
    СоздатьПоляПлана(plan, env.описания(), 9000);
    const int field = НомерЭлемента(1, env.описания().НомерЗакладки("ОУТочкиЗемУч"));
    const ТаблицыДокумента tables(plan, 8, {{"ОбразуемыеУчастки", "Образуемые"}},
                                  [&](const QString& key) { return env.описания().НомерЗакладки(key); });
    const МестоИмпорта place{"ОбразуемыеУчастки", "Образуемые", field};
    int written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TextGrid* grid = plan.grid(field);
        grid->setRows(2);
        grid->clearData();
        параметрыВставки() = {};
        chooser.choose(path);
        chooser.leaveOnFilter(csv ? 5 : 4);
        state.ResumeTiming();
        ИмпортТочек(env, tables, параметрыВставки()).Выполнить(place);
        written = grid->rows();
    }
    state.counters["rows"] = written;
    state.SetLabel(status.currentStatus().toStdString());
}

void BM_ImportText100k(benchmark::State& state) { Import(state, false); }
void BM_ImportCsv100k(benchmark::State& state) { Import(state, true); }

}  // namespace

BENCHMARK(BM_ImportText100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCsv100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
