#pragma once

#include <QTemporaryDir>

#include <functional>

#include "import/ImportFixture.h"

#include "extractimport/scan/ExtractScan.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/ImportCommand.h"
#include "extractimport/run/ImportRun.h"
#include "extractimport/generations/Parcel2015Import.h"
#include "extractimport/generations/ParcelAttributes2015.h"
#include "geometry/InsertOptions.h"
#include "import/DefaultStylesOpener.h"
#include "import/ImportOptionsForm.h"
#include "model/SectionTable.h"
#include "platform/ScriptedShell.h"

// The main window as the 2015 extract import sees it in the logic tests: the selected tab,
// an instance added as the section commands add it (refused for a section of one instance,
// with their warning), the data test and the clearing recorded, the choice dialog answered by
// the test.
class ОкноВыписки2015 final : public ОкноИмпорта {
public:
    using Добавить = std::function<void(int s, int j)>;
    ОкноВыписки2015(СредаПлана& среда, Добавить добавить) : m_env(среда), m_add(std::move(добавить)) {}

    СредаПлана& среда() override { return m_env; }
    QString ключВкладки() const override { return ключ; }
    QString подписьВкладки() const override { return подпись; }
    int числоВкладок() const override { return вкладок; }
    // Refused attempts count in добавлений too, but change nothing else. The new number is taken
    // before the instance is added: with two present, j is 3 and the label ends in " (3)". The key
    // stays, since the new tab belongs to the same section.
    bool ДобавитьРаздел() override {
        const int s = НомерРаздела(ключ);
        ++добавлений;
        if (!РазделПовторяемый(s)) {
            prompter().message(QStringLiteral("Невозможно добавить раздел, т.к. в документе этот раздел может быть только в "
                                              "одном экземпляре."),
                               MessageButtons::Ok, MessageIcon::Warning);
            return false;
        }
        const int j = m_env.план().ЧислоЭкземпляров(s) + 1;
        m_add(s, j);
        подпись = РазделЯрлык(s) + QStringLiteral(" (") + QString::number(j) + u')';
        ++вкладок;
        return true;
    }
    bool РазделЗаполнен(const QString&, int) override { return заполнен; }
    void очиститьВкладку(const QString& k, int n) override { очищено << k + u' ' + QString::number(n); }
    void ДоступностьПолей() override { ++доступность; }
    // The list is recorded before the answer runs, because an answer may overwrite
    // ИмпортСтрокаВыбора. With no answer set, the dialog counts as cancelled.
    void ПоказатьВыбор(ImportRun& run) override {
        ++показов;
        показанныйСписок = run.ИмпортВыборЧастей ? run.ИмпортОбозначение : run.ИмпортСтрокаВыбора;
        if (ответ)
            ответ(run);
        else
            run.ДиалогПодтвержден = false;
    }

    // A null pointer falls back to the base window's dialog; the same holds for the styles and
    // zones below. The window doesn't own these objects.
    ДиалогПараметровВставки& диалогПараметров() override {
        return параметры ? *параметры : ОкноИмпорта::диалогПараметров();
    }
    ДиалогСтилейПоУмолчанию& диалогСтилей() override { return стили ? *стили : ОкноИмпорта::диалогСтилей(); }
    ДиалогиВыбораЗон& диалогиЗон() override { return зоны ? *зоны : ОкноИмпорта::диалогиЗон(); }

    QString ключ = QStringLiteral("ОбразуемыеУчастки");
    QString подпись = QStringLiteral("ЗУ");
    int вкладок = 20;
    // The run's options, styles and zones dialogs, answered by the test.
    ДиалогПараметровВставки* параметры = nullptr;
    ДиалогСтилейПоУмолчанию* стили = nullptr;
    ДиалогиВыбораЗон* зоны = nullptr;
    bool заполнен = false;
    int добавлений = 0;
    int доступность = 0;
    int показов = 0;
    QStringList очищено;
    QString показанныйСписок;
    std::function<void(ImportRun&)> ответ;

private:
    СредаПлана& m_env;
    Добавить m_add;
};

// The options dialog and the styles dialog answered by the test.
class ПараметрыВыписки2015 final : public ДиалогПараметровВставки {
public:
    // Leaves the insert options as they were; only the confirmation is scripted.
    bool Показать(const ТаблицыПлана&, const ПоказПараметровВставки& показ, ПараметрыВставки&) override {
        ++показан;
        последний = показ;
        return подтвердить;
    }
    bool подтвердить = true;
    int показан = 0;
    ПоказПараметровВставки последний;
};

class СтилиВыписки2015 final : public ДиалогСтилейПоУмолчанию {
public:
    bool Показать() override {
        ++показан;
        return false;
    }
    int показан = 0;
};

// The choice dialog's OK as a test gives it: the objects at these list positions (object
// mode: their tags), the options of the dialog.
inline std::function<void(ImportRun&)> ВыбратьОбъекты(QList<int> позиции, bool разныеВкладки = false, int основной = 0) {
    return [=](ImportRun& run) {
        const QStringList элементы = ЭлементыСписка(run.ИмпортСтрокаВыбора);
        QString выбор;
        for (int p : позиции)
            выбор += QStringLiteral("/*/") + элементы.value(p).section(QStringLiteral("--"), -1);
        run.ИмпортСтрокаВыбора = выбор;
        run.ИмпортНаРазныеВкладки = разныеВкладки;
        run.ИмпортРежимВыбора = 2;
        run.ИмпортОсновнойУчасток = run.ИмпортВГрафическийРаздел ? -1 : основной;
        run.ИмпортКоординатУчастка = true;
        run.ДиалогПодтвержден = true;
    };
}

class Extract2015Fixture : public ImportFixture {
protected:
    // The dialogs are declared after the window, so their addresses are set here, once all members
    // exist. The zones dialog stays null and uses the base one.
    Extract2015Fixture() {
        m_window.параметры = &m_options;
        m_window.стили = &m_styles;
        m_run.Параметры = ПараметрыВставки{};
        m_run.Параметры.ИмпортНумерация = 0;
        стилиТочекПоУмолчанию() = СтилиТочекПоУмолчанию{};
        m_importers.установить(ВидИзвлечения::Выписка2015, &импортерВыписок2015());
    }
    ~Extract2015Fixture() override { m_run.Параметры = ПараметрыВставки{}; }

    // Selects a section's tab (its first instance).
    void вкладка(const QString& ключ) {
        m_window.ключ = ключ;
        m_window.подпись = РазделЯрлык(НомерРаздела(ключ));
    }
    // Every call reuses one path and truncates it, so a later import replaces the earlier file.
    // Leaving the function closes the file, which flushes it before the import reads it.
    QString файл(const QByteArray& bytes) {
        const QString path = m_dir.path() + QStringLiteral("/extract.xml");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    ИтогИмпорта импорт(const QByteArray& bytes) { return импортФайла(файл(bytes)); }
    // The path has to be given to the chooser before the import starts.
    ИтогИмпорта импортФайла(const QString& path) {
        m_chooser.choose(path);
        return ИмпортXML(m_run, m_importers);
    }

    QTemporaryDir m_dir;
    ScriptedFileChooser m_chooser;
    ОкноВыписки2015 m_window{m_env, [this](int s, int j) { добавить(s, j); }};
    ПараметрыВставки m_runOptions;
    // Built from the window and the options, so both must stay declared above it.
    ImportRun m_run{m_window, m_runOptions};
    ИмпортерыИзвлечений m_importers;
    ПараметрыВыписки2015 m_options;
    СтилиВыписки2015 m_styles;
};
