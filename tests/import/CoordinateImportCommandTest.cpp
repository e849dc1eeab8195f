#include "ImportFixture.h"

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "import/CoordinateImportCommand.h"
#include "import/CoordinateTextReaders.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "plan/GridHelpers.h"
#include "platform/CodePage.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

// The options dialog answered by the test: confirmed or not, after an optional change.
class ЗаданныеПараметры final : public ДиалогПараметровВставки {
public:
    ЗаданныеПараметры() { УстановитьДиалогПараметровВставки(this); }
    ~ЗаданныеПараметры() override { УстановитьДиалогПараметровВставки(nullptr); }
    bool Показать(const ТаблицыПлана&, const ПоказПараметровВставки& показ) override {
        ++показан;
        последний = показ;
        if (изменить)
            изменить(параметрыВставки());
        return подтвердить;
    }
    bool подтвердить = true;
    std::function<void(ПараметрыВставки&)> изменить;
    int показан = 0;
    ПоказПараметровВставки последний;
};

class ЗаданныйТекст final : public ДиалогИмпортаТекста {
public:
    ЗаданныйТекст() { УстановитьДиалогИмпортаТекста(this); }
    ~ЗаданныйТекст() override { УстановитьДиалогИмпортаТекста(nullptr); }
    std::optional<НастройкиИмпортаТекста> Показать(int, bool) override {
        ++показан;
        НастройкиИмпортаТекста settings;
        settings.Разделитель = u';';
        settings.Столбцы = {1, 2, 3};
        return settings;
    }
    int показан = 0;
};

class ЗаданныеСтили final : public ДиалогСтилейПоУмолчанию {
public:
    ЗаданныеСтили() { УстановитьДиалогСтилейПоУмолчанию(this); }
    ~ЗаданныеСтили() override { УстановитьДиалогСтилейПоУмолчанию(nullptr); }
    bool Показать() override {
        ++показан;
        return подтвердить;
    }
    bool подтвердить = true;
    int показан = 0;
};

class CoordinateImport : public ImportFixture {
protected:
    CoordinateImport() {
        QDir().mkpath(ПапкаПрограммы() + "/Импорт");
        папкиПользователя().ПапкаИмпорта = ПапкаПрограммы() + "/Импорт";
    }
    QString файл(const QString& name, const QStringList& lines) {
        const QString path = ПапкаПрограммы() + "/Импорт/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*CodePage::encode(lines.join("\r\n")));
        return path;
    }
    // Runs the command in the formed plot's point table with the file chosen under the filter.
    bool импорт(const QString& path, int filter = 0, const QString& section = "ОбразуемыеУчастки",
                const QString& key = "ОУТочкиЗемУч") {
        if (path.isEmpty())
            m_chooser.cancel();
        else
            m_chooser.choose(path);
        m_chooser.leaveOnFilter(filter);
        const auto tables = таблицы();
        m_run = std::make_unique<ИмпортТочек>(m_env, tables, параметрыВставки());
        return m_run->Выполнить(место(section, key));
    }
    QStringList столбец(const TextGrid& grid, int col) {
        QStringList cells;
        for (int r = 1; r < grid.rows(); ++r)
            cells << grid.text(r, col);
        return cells;
    }

    ScriptedFileChooser m_chooser;
    ЗаданныеПараметры m_options;
    ЗаданныйТекст m_text;
    ЗаданныеСтили m_styles;
    std::unique_ptr<ИмпортТочек> m_run;
};

TEST_F(CoordinateImport, TheFilterIndexIsRememberedEvenWhenTheOptionsAreCancelled) {
    m_options.подтвердить = false;
    EXPECT_FALSE(импорт(файл("a.mif", {"x"}), 7));
    ASSERT_EQ(m_chooser.requests().size(), 1);
    EXPECT_EQ(m_chooser.requests()[0].filterIndex, 1);
    EXPECT_EQ(m_chooser.requests()[0].title, "Импорт");
    EXPECT_EQ(m_chooser.requests()[0].folder, ПапкаПрограммы() + "/Импорт");
    EXPECT_EQ(m_chooser.requests()[0].filter, filterFromWindowsForm(ФильтрИмпорта));
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_EQ(SettingsStore::value("User", "iImpExt"), "7");
    EXPECT_FALSE(импорт(QString()));
    EXPECT_EQ(m_chooser.requests()[1].filterIndex, 7);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_EQ(m_options.показан, 1);
    EXPECT_FALSE(m_plan.ПланИзменен());
}

TEST_F(CoordinateImport, AMissingFolderFallsBackToTheImportFolderThenToTheProgramFolder) {
    папкиПользователя().ПапкаИмпорта = ПапкаПрограммы() + "/Съемка";
    const QString current = QDir::currentPath();
    EXPECT_FALSE(импорт(QString()));
    EXPECT_EQ(m_chooser.requests().back().folder, ПапкаПрограммы() + "/Импорт");
    QDir(ПапкаПрограммы() + "/Импорт").removeRecursively();
    папкиПользователя().ПапкаИмпорта = ПапкаПрограммы() + "/Съемка";
    EXPECT_FALSE(импорт(QString()));
    EXPECT_EQ(m_chooser.requests().back().folder, ПапкаПрограммы());
    EXPECT_EQ(папкиПользователя().ПапкаИмпорта, ПапкаПрограммы());
    EXPECT_EQ(QDir::currentPath(), current);
    EXPECT_EQ(статус(), "Импорт не выполнен.");
}

TEST_F(CoordinateImport, TheFilterChoosesTheReaderOfATextFile) {
    const QString path = файл("ТОЧКИ.TXT", {"1 2 17 100.5 200.5"});
    EXPECT_TRUE(импорт(path, 9));
    EXPECT_EQ(m_text.показан, 0);
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    EXPECT_EQ(grid.text(1, 1), "17");
    EXPECT_EQ(grid.text(1, 2), "100.50");
    EXPECT_EQ(grid.text(1, 3), "200.50");
    // Read as delimited text at ";", the same line holds no point.
    EXPECT_FALSE(импорт(path, 4));
    EXPECT_EQ(m_text.показан, 1);
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта.");
    EXPECT_EQ(grid.text(1, 1), "17");
}

TEST_F(CoordinateImport, AnUnknownKindIsRefusedAndLaterKindsSaySoInOneLine) {
    EXPECT_FALSE(импорт(файл("x.abc", {"1;2"})));
    EXPECT_EQ(m_prompter.texts(), QStringList{"Импорт из файла такого формата не предусмотрен."});
    EXPECT_EQ(статус(), "Импорт не был выполнен.");
    for (const char* name : {"a.mif", "a.dxf", "a.kzv", "a.doc", "a.xls"}) {
        SCOPED_TRACE(name);
        m_prompter.clear();
        EXPECT_FALSE(импорт(файл(QString::fromLatin1(name), {"1;2"})));
        ASSERT_EQ(m_prompter.shown().size(), 1);
        EXPECT_TRUE(m_prompter.shown()[0].text.endsWith("пока недоступен."));
        EXPECT_EQ(статус(), "Импорт не выполнен.");
    }
    EXPECT_FALSE(m_plan.ПланИзменен());
}

TEST_F(CoordinateImport, RepeatedPointsOfACsvFileCloseTwoContours) {
    EXPECT_TRUE(импорт(файл("a.csv", {"0;0", "0;10", "10;10", "0;0", "20;20", "20;30", "30;30", "20;20"})));
    EXPECT_EQ(m_run->прогон().Набор.НачалаКонтуров, (МассивНачал{0, 4}));
    EXPECT_EQ(статус(), "Импортировано точек: 8");
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    // Two closed contours of four rows each, with the empty row between them.
    EXPECT_EQ(столбец(grid, 1), (QStringList{"н1", "н2", "н3", "н1", "", "н4", "н5", "н6", "н4"}));
}

TEST_F(CoordinateImport, NoPointAndAnUnreadableFileLeaveThePlanAlone) {
    EXPECT_FALSE(импорт(файл("empty.tob", {})));
    EXPECT_EQ(статус(), "Нет ни одной точки для импорта.");
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    const QString binary = ПапкаПрограммы() + "/Импорт/b.csv";
    {
        QFile file(binary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("1;2\0", 4));
    }
    EXPECT_FALSE(импорт(binary));
    ASSERT_EQ(m_prompter.shown().size(), 1);
    EXPECT_TRUE(m_prompter.shown()[0].text.contains("b.csv"));
    EXPECT_EQ(статус(), "Импорт не выполнен.");
    EXPECT_FALSE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 0);
    EXPECT_TRUE(ТаблицаПустая(&таблица("ОУТочкиЗемУч")));
}

TEST_F(CoordinateImport, AFileGoneAfterTheChoiceIsNotFound) {
    EXPECT_FALSE(импорт(ПапкаПрограммы() + "/Импорт/gone.tob", 8));
    EXPECT_EQ(m_prompter.texts(), QStringList{"Файл не был найден."});
    EXPECT_EQ(SettingsStore::value("User", "iImpExt"), "8");
    EXPECT_EQ(статус(), "Импорт не выполнен.");
}

TEST_F(CoordinateImport, TwentyFivePointsAreWrittenThroughThePlan) {
    QStringList lines;
    for (int i = 1; i <= 25; ++i)
        lines << QString("%1 %2 %3").arg(i).arg(100 + i).arg(200 + i * i);
    m_options.изменить = [](ПараметрыВставки& options) { options.ИмпортНумерация = 0; };
    EXPECT_TRUE(импорт(файл("a.tob", lines)));
    EXPECT_EQ(статус(), "Импортировано точек: 25");
    EXPECT_TRUE(m_plan.ПланИзменен());
    EXPECT_EQ(m_env.заголовков, 1);
    EXPECT_EQ(m_env.скрытий, 1);
    const TextGrid& grid = таблица("ОУТочкиЗемУч");
    EXPECT_GE(grid.rows(), 26);
    EXPECT_EQ(grid.text(1, 0), "1");
    EXPECT_EQ(m_styles.показан, 0);
    EXPECT_FALSE(m_options.последний.УточняемыеГрафы);
}

TEST_F(CoordinateImport, RefinedColumnsAndDefaultStylesOfADrawingSection) {
    m_options.изменить = [](ПараметрыВставки& options) {
        options.ИмпортУточненные = true;
        options.ИмпортОтСевероЗапада = false;
    };
    EXPECT_TRUE(импорт(файл("a.tob", {"1 10 20", "2 11 21"}), 0, "УточняемыеУчастки", "УУТочки"));
    EXPECT_TRUE(m_options.последний.УточняемыеГрафы);
    const TextGrid& refined = таблица("УУТочки");
    EXPECT_EQ(refined.text(1, 2), "1");
    EXPECT_EQ(refined.text(1, 5), "10.00");
    EXPECT_EQ(refined.text(1, 1), "");

    m_options.изменить = nullptr;
    стилиТочекПоУмолчанию().ЦветТочкиПоУмолчанию = "красный";
    EXPECT_TRUE(импорт(файл("b.tob", {"1 10 20", "2 11 21", "3 12 20"}), 0, "ЧертежУчастков", "ЧУТочки"));
    EXPECT_EQ(m_styles.показан, 1);
    const TextGrid& drawing = таблица("ЧУТочки");
    EXPECT_EQ(drawing.text(1, 6), "красный");
    EXPECT_EQ(drawing.text(1, 5), "окружн.");
    m_styles.подтвердить = false;
    TextGrid& abris = таблица("АбрисАТочки");
    EXPECT_TRUE(импорт(файл("c.tob", {"1 10 20"}), 0, "АбрисыТочек", "АбрисАТочки"));
    EXPECT_EQ(abris.text(1, 6), "");
    EXPECT_EQ(abris.text(1, 3), "10.00");
    стилиТочекПоУмолчанию() = {};
}

}  // namespace
