#pragma once

#include <QDir>
#include <QFile>

#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "CoordinateImportPlace.h"
#include "CoordinateImportWindowFake.h"

#include "app/Globals.h"
#include "app/UserFolders.h"
#include "coordimport/CoordinateImportCommand.h"
#include "coordimport/CoordinateTextReaders.h"
#include "coordimport/MifColumnsForm.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "plan/GridHelpers.h"
#include "platform/CodePage.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"

// The coordinate import command over the test plan, its dialogs answered by the test through the
// window that starts it.
namespace coordinate_import_fixture {

// The options dialog answered by the test: confirmed or not, after an optional change.
class ЗаданныеПараметры final : public ДиалогПараметровВставки {
public:
    bool Показать(const ТаблицыПлана&, const ПоказПараметровВставки& показ, ПараметрыВставки& параметры) override {
        ++показан;
        последний = показ;
        if (изменить)
            изменить(параметры);
        return подтвердить;
    }
    bool подтвердить = true;
    std::function<void(ПараметрыВставки&)> изменить;
    int показан = 0;
    ПоказПараметровВставки последний;
};

// "Параметры импорта" answered by the test: ";" and the columns 1, 2, 3; or, `какПредложено`,
// confirmed as the window shows it (the stored settings, with the separator and the columns the
// file has, stored on OK as the window stores them).
class ЗаданныйТекст final : public ДиалогИмпортаТекста {
public:
    std::optional<НастройкиИмпортаТекста> Показать(int n, bool безОбозначений) override {
        ++показан;
        if (какПредложено) {
            ФормаИмпортаТекста form;
            form.Загрузить(n);
            if (!m_разделительФайла.isNull())
                form.ВыбратьРазделитель(m_разделительФайла);
            if (m_столбцыФайла)
                form.ВыбратьСтолбцы(*m_столбцыФайла);
            if (безОбозначений)
                form.БезОбозначений();
            return form.OK(n);
        }
        НастройкиИмпортаТекста settings;
        settings.Разделитель = u';';
        settings.Столбцы = {1, 2, 3};
        return settings;
    }
    int показан = 0;
    bool какПредложено = false;
};

// «Столбцы файла» answered by the test: the reading the rows favour, unless another is given;
// the questions kept.
class ЗаданныеСтолбцы final : public ДиалогСтолбцов {
public:
    std::optional<int> Спросить(const ВопросСтолбцов& question) override {
        вопросы.push_back(question);
        return ответ ? ответ : std::optional<int>(question.предложено);
    }
    std::optional<int> ответ;
    std::vector<ВопросСтолбцов> вопросы;
};

class ЗаданныеСтили final : public ДиалогСтилейПоУмолчанию {
public:
    bool Показать() override {
        ++показан;
        return подтвердить;
    }
    bool подтвердить = true;
    int показан = 0;
};

// "Параметры импорта из MapInfo" answered by the test: the request kept, the answers given or
// the dialog cancelled.
class ЗаданныйДиалогMIF final : public ДиалогMIF {
public:
    bool Показать(const ЗапросMIF& request, ОтветыMIF& answers) override {
        ++показан;
        последний = request;
        if (!подтвердить)
            return false;
        ФормаMIF form(request);
        if (нумеровать)
            form.ЩелчокНумеровать(*нумеровать);
        for (size_t k = 0; k < 3; ++k)
            if (позиции[k] >= -1)
                form.Позиции[k] = позиции[k];
        form.OK(answers);
        return true;
    }
    bool подтвердить = true;
    std::optional<bool> нумеровать;
    std::array<int, 3> позиции{-2, -2, -2};
    int показан = 0;
    ЗапросMIF последний;
};

class CoordinateImport : public CoordinateImportPlace {
protected:
    CoordinateImport() {
        m_window.параметры = &m_options;
        m_window.текст = &m_text;
        m_window.стили = &m_styles;
        m_window.столбцы = &m_columns;
        QDir().mkpath(ПапкаПрограммы() + "/Импорт");
        папкиПользователя().ПапкаИмпорта = ПапкаПрограммы() + "/Импорт";
    }
    QString файл(const QString& name, const QStringList& lines) {
        const QString path = ПапкаПрограммы() + "/Импорт/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Windows-1251 as the engineers' files mostly are; a text that code page cannot hold (a
        // narrow or thin blank between digit groups) in UTF-16 with its mark, as editors save it.
        const QString text = lines.join("\r\n");
        if (const std::optional<QByteArray> bytes = CodePage::encode(text))
            file.write(*bytes);
        else
            file.write(QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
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
        m_run = std::make_unique<ИмпортТочек>(m_env, tables, m_insertOptions, m_pointStyles, m_window);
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
    ЗаданныеСтолбцы m_columns;
    // The default styles the runs are handed, as the main window hands its own.
    СтилиТочекПоУмолчанию m_pointStyles;
    ТестовоеОкноИмпортаТочек m_window;
    std::unique_ptr<ИмпортТочек> m_run;
};

}  // namespace coordinate_import_fixture

using coordinate_import_fixture::CoordinateImport;
