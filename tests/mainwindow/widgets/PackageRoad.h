#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "support/DialogDriver.h"
#include "support/ProgramPlanFile.h"

#include "MainWindowOnScreen.h"
#include "PackageCommandDriving.h"
#include "app/Globals.h"
#include "editor/widgets/SectionEditor.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "support/EngineerSigning.h"
#include "support/ModalWindows.h"

// The road of a plan's package as the user walks it in one window: the contract's number typed,
// the plan exported, signed and packed by the toolbar's commands, saved and opened again, the
// document chosen with «Обзор...» beside its path.
class PackageRoad : public testing::Test {
protected:
    PackageRoad() {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        открытьОкно();
    }
    ~PackageRoad() override {
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
        сброситьФайлПланаПрограммы();
    }
    void открытьОкно() {
        window = std::make_unique<MainWindow>();
        ASSERT_TRUE(показатьАктивным(*window));
    }
    static int поле(const char* key) { return НомерЭлемента(1, НомерЗакладки(QString::fromUtf8(key))); }
    static QString значение(const char* key) { return currentPlan().value(поле(key)); }
    // The references of the package table's rows, blank rows left out.
    static QStringList строкиТаблицы() {
        QStringList rows;
        if (const TextGrid* grid = currentPlan().grid(поле("XMLДопФайлы")))
            for (int r = 1; r < grid->rows(); ++r)
                if (!grid->text(r, 1).trimmed().isEmpty())
                    rows << grid->text(r, 1);
        return rows;
    }
    QStringList выполнить(const char* key, const QString& shot = {}, const QStringList& answers = {}) {
        return выполнитьКоманду(*window, key, shot, answers);
    }
    // The contract's number typed over the old one in its field of the title page.
    void набратьНомерДоговора(const QString& number) { набрать("ТитулДопИнформация", number); }
    // The text of field `key` (instance 1) replaced by `text` typed into its box.
    void набрать(const char* key, const QString& text) {
        const int d = НомерЗакладки(QString::fromUtf8(key));
        показатьРаздел(*window, ЗаклРаздел(d));
        QWidget* control = window->sectionEditor()->Элемент(НомерЭлемента(1, d), 0);
        ASSERT_NE(control, nullptr);
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        встатьНаПоле(*window, control);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !(focus == control || control->isAncestorOf(focus)))
            focus = control;
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Delete);
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(focus, &press);
        }
        ASSERT_EQ(значение(key), text);
    }
    // Ctrl+S, then the window closed; the plan is opened again in a new window from the list of
    // recent plans.
    void сохранитьИОткрытьЗаново() {
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        if (currentPlan().ПланИзменен())
            window->planCommands().button("Save")->trigger();
        ASSERT_FALSE(currentPlan().ПланИзменен());
        ASSERT_TRUE(window->close());
        window.reset();
        открытьОкно();
        const QList<QAction*> recent = window->planCommands().recentItems();
        ASSERT_FALSE(recent.isEmpty());
        recent.first()->trigger();
        ASSERT_TRUE(currentPlan().файл().TextFile.endsWith(QFileInfo(план).fileName()))
            << currentPlan().файл().TextFile.toStdString();
        ASSERT_FALSE(currentPlan().ПланИзменен());
    }
    // The plan's document written despite the schema's remarks (a new plan lacks much the
    // registry asks for), then signed and packed, each time with «Да» to the same question.
    QString выгрузитьПодписатьИУпаковать() {
        currentPlan().файл().TextFile = план;
        набратьНомерДоговора("КР-88");
        EXPECT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
        const QString xml = значение("XMLПутьКФайлу");
        EXPECT_TRUE(QFileInfo(xml).isFile()) << xml.toStdString();
        EXPECT_TRUE(TextFile::readBytes(xml).value_or(QByteArray()).contains("КР-88"));
        QStringList texts = выполнить("keyEDSAll", {}, {"Да"});
        EXPECT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
        EXPECT_TRUE(texts.value(1).startsWith("Файл \"" + xml + "\" подписан.")) << texts.join('\n').toStdString();
        EXPECT_TRUE(signing.подписьВерна(xml, xml + ".sig"));
        texts = выполнить("keyZIP", {}, {"Да"});
        EXPECT_TRUE(texts.value(texts.size() - 1).startsWith("ZIP-архив сформирован")) << texts.join('\n').toStdString();
        return xml;
    }

    // «Обзор...» beside the field `key` of its first instance clicked (the section added when
    // the plan has none), the file window answered with `path`.
    void выбратьОбзором(const char* key, const QString& path) {
        SCOPED_TRACE(key);
        const int d = НомерЗакладки(QString::fromUtf8(key));
        ASSERT_TRUE(показатьПервыйЭкземпляр(*window, ЗаклРаздел(d)));
        auto* browse = qobject_cast<QAbstractButton*>(window->sectionEditor()->Элемент(НомерЭлемента(1, d), 3));
        ASSERT_NE(browse, nullptr);
        встатьНаПоле(*window, browse);
        bool chosen = false;
        modal::Driver watch([&](QWidget* up) {
            if (auto* files = qobject_cast<QFileDialog*>(up)) {
                chosen = modal::typeAndAccept(files, path);
                return true;
            }
            return false;
        });
        modal::click(browse);
        ASSERT_TRUE(modal::waitFor([&] { return watch.done() && !QApplication::activeModalWidget(); }));
        QApplication::processEvents();
        ASSERT_TRUE(chosen);
        ASSERT_EQ(значение(key), path);
    }
    // «Обзор...» beside «Путь к XML-файлу межевого плана» clicked, the file window answered with
    // `xml`.
    void выбратьДокументОбзором(const QString& xml) { выбратьОбзором("XMLПутьКФайлу", xml); }

    TemporarySettings settings;
    ПодписьИнженераТеста signing;
    RealDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    const QString план = ПапкаПрограммы() + "/Планы/Договор КР";
};


// The head of the question about a document that no longer matches the plan.
inline QString kНеСовпадает(const QString& xml) {
    return QStringLiteral("Электронный документ \"") + xml + QStringLiteral("\" не совпадает с межевым планом");
}
inline const QString kНеСовпадаетСПланом = QStringLiteral("\" не совпадает с межевым планом");
inline const QString kНеСоответствует = QStringLiteral("не соответствует схеме");
