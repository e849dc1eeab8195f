#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mainwindow/widgets/PackageCommands.h"

#include "app/Globals.h"
#include "calc/PackageFileListCall.h"
#include "editor/CommandRegistry.h"
#include "editor/widgets/CommandWindow.h"
#include "plan/PlanEnvironment.h"
#include "exchange/DocumentCurrency.h"
#include "exchange/ExchangeLookups.h"
#include "exchange/FileSigning.h"
#include "exchange/PackageBuilder.h"
#include "exchange/PackageFileList.h"
#include "exchange/PackagePaths.h"
#include "export/ExportDocument.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileState.h"
#include "plan/TextGrid.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"
#include "print/PlanPrinting.h"

namespace {

QString архивЗипВЗип(int версия) {
    return АрхивЗипВЗип(SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("МПАрхивЗипВЗип")), версия)
               ? QStringLiteral("1")
               : QStringLiteral("0");
}

// The package file list of the calculate command, over the window's plan.
class PackageFileListOfWindow final : public QObject, public ЗаполнениеСпискаФайлов {
public:
    explicit PackageFileListOfWindow(QObject* parent) : QObject(parent) {}
    void заполнить(PlanDocument& plan, PlanDescriptions& descriptions, int версияXML, TextGrid& grid) override {
        const ПланДляСпискаФайлов source{
            plan, descriptions, версияXML,
            SettingsStore::value(QStringLiteral("Settings"), QStringLiteral("МПАрхивЗипВЗип")), ПапкаПрограммы()};
        ЗаполнитьСписокФайловПакета(source, grid);
    }
};

// The field of the first instance by key; "" when the generation has no such field.
QString поле(CommandWindow& window, const QString& key) {
    СредаПлана& env = window.planEnvironment();
    if (key == u"МПАрхивЗипВЗип")
        return архивЗипВЗип(env.ВерсияXML());
    const int d = env.описания().НомерЗакладки(key);
    return d < 0 ? QString() : env.план().value(НомерЭлемента(1, d));
}

// The plan's package table: the grid of "XMLДопФайлы" in the first instance of «XML»;
// nullptr when the generation has no such table or the plan does not hold it.
TextGrid* таблицаПакета(СредаПлана& env) {
    const int d = env.описания().НомерЗакладки(QStringLiteral("XMLДопФайлы"));
    return d < 0 ? nullptr : env.план().grid(НомерЭлемента(1, d));
}

// Whether the plan holds the section of its package table (instance 1 of «XML»): the export
// adds it; a plan that has none keeps no rows of the table.
bool таблицаВПлане(СредаПлана& env) {
    const int d = env.описания().НомерЗакладки(QStringLiteral("XMLДопФайлы"));
    if (d < 0)
        return false;
    for (int s = 0; s < ЧислоРазделов; ++s)
        if (d >= env.описания().НачалоРаздела(s) && d < env.описания().НачалоРаздела(s + 1))
            return env.план().ЭкземплярыРазделов(s, 1);
    return false;
}

bool ячейкаПуста(const TextGrid& grid, int row) {
    const QString text = grid.text(row, 1).trimmed();
    return text.isEmpty() || text == u"-";
}

// The one file a row stands for: a reference to a single file, not a folder nor files joined
// with "|"; "" for any other.
QString одинФайл(const QString& reference) {
    if (reference.contains(u'|'))
        return {};
    const QStringList files = ФайлыСсылки(reference, ПапкаПрограммы());
    // A folder of one file gives a file of another name than the reference's last part.
    QString last = reference.trimmed();
    last.replace(u'\\', u'/');
    last = last.section(u'/', -1);
    return files.size() == 1 && QFileInfo(files.first()).fileName().compare(last, Qt::CaseInsensitive) == 0
               ? files.first()
               : QString();
}

// A file the plan names now (a drawing chosen again with «Обзор...») that has the name of a file
// of an earlier row which the plan no longer names (the drawing of the same name from another
// folder, listed by the export before): both cannot go into the archive under one name, and
// the earlier one is no longer the plan's. The earlier row takes the new path in its place, so
// that the row the export wrote follows the field that named it. The added row `r` goes.
bool заменитьПрежнююСтроку(TextGrid& target, const TextGrid& прежняя, int r, const QSet<QString>& названные) {
    const QString file = одинФайл(target.text(r, 1));
    if (file.isEmpty())
        return false;
    const QString side = target.cols() > 2 ? target.text(r, 2).trimmed() : QString();
    for (int p = 1; p < прежняя.rows() && p < target.rows(); ++p) {
        if (p == r || ячейкаПуста(прежняя, p) || (прежняя.cols() > 2 ? прежняя.text(p, 2).trimmed() : QString()) != side)
            continue;
        const QString old = одинФайл(прежняя.text(p, 1));
        if (old.isEmpty() || QFileInfo(old).fileName().compare(QFileInfo(file).fileName(), Qt::CaseInsensitive) != 0 ||
            КлючФайлаПакета(old) == КлючФайлаПакета(file) || названные.contains(КлючФайлаПакета(old)))
            continue;
        target.setText(p, 1, target.text(r, 1));
        if (r < прежняя.rows()) {
            for (int c = 1; c < std::min(target.cols(), прежняя.cols()); ++c)
                target.setText(r, c, прежняя.text(r, c));
        } else {
            target.removeRow(r);
        }
        return true;
    }
    return false;
}

// The rows the fill wrote into `target` (appended, or a last blank row filled) that name only
// files the table listed already in another form (a relative path, "\" for "/", blanks around
// it, the folder that holds them) are taken back, so that a file stands in the table once; one
// that names a file of an earlier row's name which the plan (`названные`, by КлючФайлаПакета)
// no longer names takes that row's place. The references kept, in the table's order.
QStringList оставитьНовыеФайлы(TextGrid& target, const TextGrid& прежняя, const QSet<QString>& названные) {
    const QString program = ПапкаПрограммы();
    // The files listed, each under its side of the package (the plan's or the statement's).
    QSet<QString> listed;
    const auto ключ = [](bool заявлению, const QString& file) {
        return (заявлению ? QStringLiteral("1|") : QStringLiteral("0|")) + QDir::cleanPath(file).toLower();
    };
    for (const СтрокаПакета& row : СтрокиТаблицыПакета(&прежняя))
        for (const QString& file : ФайлыСсылки(row.ссылка, program))
            listed.insert(ключ(row.заявлению, file));
    QStringList kept;
    std::vector<int> taken;
    for (int r = 1; r < target.rows(); ++r) {
        if (r < прежняя.rows() && !ячейкаПуста(прежняя, r))
            continue;
        if (ячейкаПуста(target, r))
            continue;
        TextGrid one;
        one.setRows(2);
        one.setCols(std::max(target.cols(), 2));
        one.setText(1, 1, target.text(r, 1));
        if (target.cols() > 2)
            one.setText(1, 2, target.text(r, 2));
        const СтрокаПакета row = СтрокиТаблицыПакета(&one).value(0);
        const QStringList files = ФайлыСсылки(row.ссылка, program);
        const bool known = !files.isEmpty() && std::all_of(files.begin(), files.end(), [&](const QString& file) {
            return listed.contains(ключ(row.заявлению, file));
        });
        if (known) {
            taken.push_back(r);
            continue;
        }
        for (const QString& file : files)
            listed.insert(ключ(row.заявлению, file));
        kept << row.ссылка;
    }
    for (auto r = taken.rbegin(); r != taken.rend(); ++r) {
        if (*r < прежняя.rows()) {
            for (int c = 1; c < std::min(target.cols(), прежняя.cols()); ++c)
                target.setText(*r, c, прежняя.text(*r, c));
        } else {
            target.removeRow(*r);
        }
    }
    for (int r = target.rows() - 1; r >= 1; --r)
        if (!(r < прежняя.rows() && !ячейкаПуста(прежняя, r)) && !ячейкаПуста(target, r))
            заменитьПрежнююСтроку(target, прежняя, r, названные);
    return kept;
}

QHash<QString, QString> источникиФайлов(CommandWindow& window);

// The table as the list of the package's files fills it (the calculation of its field without
// the question): the rows already there kept, a file named by the plan's attachment fields and
// tables that the table lacks appended. On a copy when `копия` is given, else on the plan's
// table, which is then numbered and the plan marked changed when a row came. The references
// added, in the table's order.
QStringList дополнитьТаблицу(CommandWindow& window, ЗаполнениеСпискаФайлов& fileList, TextGrid* копия = nullptr) {
    СредаПлана& env = window.planEnvironment();
    TextGrid* grid = таблицаПакета(env);
    if (!grid)
        return {};
    TextGrid* target = копия ? копия : grid;
    if (копия) {
        *копия = *grid;
        копия->setChangeHandler({});
    }
    TextGrid прежняя = *target;
    прежняя.setChangeHandler({});
    QStringList added;
    {
        // The run writes cell by cell; the plan is marked once, below, when a row came.
        PlanDocument::ChangeMarkSuspender quiet(env.план());
        fileList.заполнить(env.план(), env.описания(), env.ВерсияXML(), *target);
        QSet<QString> названные;
        for (const QString& key : источникиФайлов(window).keys())
            названные.insert(key);
        added = оставитьНовыеФайлы(*target, прежняя, названные);
    }
    if (!копия && !added.isEmpty()) {
        env.ПронумероватьСтроки(*grid, НомерЭлемента(1, env.описания().НомерЗакладки(QStringLiteral("XMLДопФайлы"))));
        env.план().УстановитьПланИзменен(true);
    }
    return added;
}

// The names (lower case, without their folder) of the files of `paths`.
QSet<QString> именаФайлов(const QStringList& paths) {
    QSet<QString> names;
    for (const QString& path : paths)
        names.insert(QFileInfo(path).fileName().toLower());
    return names;
}

// The rows of the plan's side of the table whose one file the document written before named
// (`прежние`) and the document written now does not: they were that document's attachments. A
// file is told by its full path: a row whose name the new document still names, for another
// file of that name the plan names now (a drawing of one name chosen from another folder), goes.
void убратьПрежниеВложения(CommandWindow& window, const QStringList& прежние) {
    СредаПлана& env = window.planEnvironment();
    TextGrid* grid = таблицаПакета(env);
    if (!grid)
        return;
    const QSet<QString> было = именаФайлов(прежние), стало = именаФайлов(ВложенияДокументаПлана(window));
    QSet<QString> названыПланом;
    for (const QString& key : источникиФайлов(window).keys())
        названыПланом.insert(key);
    bool removed = false;
    for (int r = grid->rows() - 1; r >= 1; --r) {
        if (ячейкаПуста(*grid, r))
            continue;
        const QString side = grid->cols() > 2 ? grid->text(r, 2).trimmed() : QString();
        if (side.compare(СловоЗаявления, Qt::CaseInsensitive) == 0 || side == u"2")
            continue;
        const QString file = одинФайл(grid->text(r, 1));
        const QString name = QFileInfo(file).fileName().toLower();
        if (file.isEmpty() || !было.contains(name) ||
            (стало.contains(name) && названыПланом.contains(КлючФайлаПакета(file))))
            continue;
        if (grid->rows() > 2) {
            grid->removeRow(r);
        } else {
            for (int c = 1; c < grid->cols(); ++c)
                grid->setText(r, c, QString());
        }
        removed = true;
    }
    if (removed) {
        env.ПронумероватьСтроки(*grid, НомерЭлемента(1, env.описания().НомерЗакладки(QStringLiteral("XMLДопФайлы"))));
        env.план().УстановитьПланИзменен(true);
    }
}

QList<СтрокаПакета> строкиПакета(CommandWindow& window, bool схема) {
    СредаПлана& env = window.planEnvironment();
    const int d = env.описания().НомерЗакладки(схема ? QStringLiteral("XMLДопФайлыКПТ") : QStringLiteral("XMLДопФайлы"));
    return d < 0 ? QList<СтрокаПакета>() : СтрокиТаблицыПакета(env.план().grid(НомерЭлемента(1, d)));
}

// The plan's printed PDFs: "<plan> <section>….pdf" in its documents folder.
QStringList документыPDF(CommandWindow& window) {
    СредаПлана& env = window.planEnvironment();
    const QString folder = ПрочитатьНастройкиПечати(env.план(), env.описания()).папка;
    const QString plan = ИмяПланаДляПечати(env.план().файл().TextFile);
    if (plan.isEmpty())
        return {};
    QStringList files;
    const QFileInfoList entries =
        QDir(folder).entryInfoList({plan + QStringLiteral(" *.pdf")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& entry : entries)
        files << entry.filePath();
    return files;
}

// Where the plan attaches each file its fields and tables name (the package file list's field
// pass over an empty table): "в поле «…» закладки «…»", "в таблице «…» …", by КлючФайлаПакета.
QHash<QString, QString> источникиФайлов(CommandWindow& window) {
    СредаПлана& env = window.planEnvironment();
    TextGrid grid;
    grid.setRows(2);
    grid.setCols(3);
    QHash<QString, int> поля;
    const ПланДляСпискаФайлов source{.план = env.план(),
                                     .описания = env.описания(),
                                     .версияXML = env.ВерсияXML(),
                                     .архивЗипВЗип = {},
                                     .папкаПрограммы = ПапкаПрограммы(),
                                     .поляСсылок = &поля};
    ЗаполнитьСписокФайловПакета(source, grid);
    QHash<QString, QString> источники;
    for (auto it = поля.cbegin(); it != поля.cend(); ++it) {
        const int d = it.value();
        const QString caption = plainCaption(env.описания().ЗаклНадпись(d));
        const int s = НомерРаздела(env.описания().ЗаклРаздел(d));
        const bool table = env.описания().ЗаклВид(d).trimmed() == u"Таблица";
        const QString words = (table ? QStringLiteral("в таблице «%1» закладки «%2»") : QStringLiteral("в поле «%1» закладки «%2»"))
                                  .arg(caption, РазделЯрлык(s));
        for (const QString& file : ФайлыСсылки(it.key(), ПапкаПрограммы()))
            источники.insert(КлючФайлаПакета(file), words);
    }
    return источники;
}

// What helps a file of the plan's package table that is on disk nowhere. The places the plan
// attaches files are looked up once, at the first such file.
СоветПоФайлу советПоФайлу(CommandWindow& window) {
    auto источники = std::make_shared<std::optional<QHash<QString, QString>>>();
    return [&window, источники](const QString& file) {
        if (!*источники)
            *источники = источникиФайлов(window);
        return СоветНенайденномуФайлу((*источники)->value(КлючФайлаПакета(file)), false);
    };
}

// A document that no longer stands for the plan: the user is asked before it is signed or
// packed, and may have it written again first (`потом` runs after that export, its false stops
// the command). True to go on; `принято` gets the line of the user's choice to go on with it as
// it is ("" when it matches or was written again).
bool документАктуален(CommandWindow& window, const QString& действие, QString* принято,
                      const std::function<bool()>& потом = {}) {
    СредаПлана& env = window.planEnvironment();
    const НомерПоляПлана номер = [&env](const QString& key) { return env.описания().НомерЗакладки(key); };
    return ДокументПланаАктуален(env.план(), номер, env.ВерсияXML(), поле(window, QStringLiteral("XMLПутьКФайлу")),
                                 действие, [&window, &env, номер, потом] {
                                     window.commands().выполнить(QStringLiteral("keyVVMR"));
                                     if (ПланИзмененПослеВыгрузки(env.план(), номер, env.ВерсияXML(),
                                                                  поле(window, QStringLiteral("XMLПутьКФайлу"))))
                                         return false;
                                     return !потом || потом();
                                 },
                                 принято);
}

// «Подписать все» (mode 4) and the signing of the other modes: the document checked first (the
// modes of the plan's document), the files the document names listed in the table. Without
// `сообщитьУспех` a success is told on the status line only. True when signed.
bool подписать(CommandWindow& window, ЗаполнениеСпискаФайлов& fileList, int mode, bool проверить,
               bool сообщитьУспех = true) {
    QString несовпадение;
    if (проверить && (mode == 1 || mode == 4) && !документАктуален(window, QStringLiteral("подписью"), &несовпадение))
        return false;
    if (проверить && (mode == 1 || mode == 4) &&
        !ДокументСоответствуетСхеме(window.planEnvironment().ВерсияXML(), поле(window, QStringLiteral("XMLПутьКФайлу")),
                                    QStringLiteral("подписать его")))
        return false;
    TextGrid copy;
    const bool дополнить = (mode == 3 || mode == 4) && таблицаПакета(window.planEnvironment());
    const QStringList added = дополнить ? дополнитьТаблицу(window, fileList, &copy) : QStringList();
    const bool signed_ = ПодписатьФайлыПлана(
        mode, QString(), [&window](const QString& key) { return поле(window, key); },
        [&window, &copy, дополнить](bool схема) {
            return ФайлыТаблицыПакета(!схема && дополнить ? СтрокиТаблицыПакета(&copy) : строкиПакета(window, схема),
                                      ПапкаПрограммы());
        },
        mode == 6 ? СоветПоФайлу([](const QString&) { return СоветНенайденномуФайлу({}, true); }) : советПоФайлу(window),
        несовпадение, сообщитьУспех);
    if (signed_ && !added.isEmpty() && таблицаВПлане(window.planEnvironment()))
        дополнитьТаблицу(window, fileList);
    return signed_;
}

// Whether the package takes signatures: its box ticked, or the document there signed already.
bool пакетСПодписями(CommandWindow& window, const QString& прежнийДокумент) {
    return поле(window, QStringLiteral("XMLПодписьВключать")).trimmed() == u"1" ||
           (!прежнийДокумент.isEmpty() && QFileInfo(прежнийДокумент + QStringLiteral(".sig")).isFile());
}

bool архивСоздан(CommandWindow& window, ЗаполнениеСпискаФайлов& fileList, bool схема) {
    QString несовпадение;
    // «Выгрузить в XML заново» asked here writes the document, signs it with the package's files
    // when the package takes signatures, and the archive follows: one answer.
    const QString прежний = поле(window, QStringLiteral("XMLПутьКФайлу")).trimmed();
    const auto подписатьНовый = [&window, &fileList, прежний] {
        return !пакетСПодписями(window, прежний) || подписать(window, fileList, 4, false, false);
    };
    if (!схема && !документАктуален(window, QStringLiteral("созданием архива"), &несовпадение, подписатьНовый))
        return false;
    СредаПлана& env = window.planEnvironment();
    QStringList предупреждения;
    if (!схема) {
        QString принято;
        if (!ДокументСоответствуетСхеме(env.ВерсияXML(), поле(window, QStringLiteral("XMLПутьКФайлу")),
                                        QStringLiteral("создать архив"), &принято))
            return false;
        if (!принято.isEmpty())
            предупреждения << принято;
    }
    // The files the document names go into the package: those the table lacks are added to it
    // once the archive is written; one that is on disk neither stops the package. A refused or
    // cancelled package leaves the table as it was.
    QStringList ненайденные;
    TextGrid copy;
    QStringList named;
    if (!схема) {
        named = дополнитьТаблицу(window, fileList, &copy);
        for (const QString& reference : named)
            for (const QString& file : ФайлыСсылки(reference, ПапкаПрограммы()))
                if (!QFileInfo(file).isFile())
                    ненайденные << file;
    }
    const QList<СтрокаПакета> rows =
        !схема && таблицаПакета(env) ? СтрокиТаблицыПакета(&copy) : строкиПакета(window, схема);
    const bool written = АрхивироватьXML(
        схема, [&window](const QString& key) { return поле(window, key); }, rows,
        [&env](const QString& key, const QString& value) {
            const int d = env.описания().НомерЗакладки(key);
            if (d >= 0 && env.план().setValue(НомерЭлемента(1, d), value))
                env.план().УстановитьПланИзменен(true);
        },
        ПутьФайлаПлана(env.план().файл().TextFile, ПоляПутиИзПлана(env)), схема ? QStringList() : документыPDF(window),
        ненайденные, предупреждения, схема ? QHash<QString, QString>() : источникиФайлов(window), несовпадение);
    if (written && !named.isEmpty() && таблицаВПлане(env))
        дополнитьТаблицу(window, fileList);
    return written;
}

// A package refused, cancelled at a question or with nothing to pack: the status line says so in
// place of what the command before it left there.
void архив(CommandWindow& window, ЗаполнениеСпискаФайлов& fileList, bool схема) {
    if (!архивСоздан(window, fileList, схема))
        statusSink().showStatus(QStringLiteral("ZIP-архив не был создан."));
}

}  // namespace

ЗаполнениеСпискаФайлов& ЗарегистрироватьКомандыПакета(CommandWindow& window) {
    CommandRegistry& commands = window.commands();
    auto* fileList = new PackageFileListOfWindow(window.окно());

    // Signing: "keyEDSF" (also "keyEDS") a chosen file, "keyEDSMP" the plan's XML, "keyEDSReq"
    // the statement's XML, "keyEDSApp" the package table's files, "keyEDSAll" all three,
    // "keyEDSKPT" the scheme's XML, "keyEDSKPTApp" the scheme's table files; "keyREDS" checks.
    // Signing the package's files (the table's and all) first lists in the table the files the
    // document names, as the export does.
    // A refused or cancelled signing changes nothing: the files the table lacks are signed from
    // a copy of it, and listed in the plan's table only once they are signed.
    const auto sign = [&window, fileList](int mode) { подписать(window, *fileList, mode, true); };
    for (const char* key : {"keyEDSF", "keyEDS"})
        commands.зарегистрировать(QString::fromLatin1(key), [sign] { sign(0); });
    commands.зарегистрировать(QStringLiteral("keyEDSMP"), [sign] { sign(1); });
    commands.зарегистрировать(QStringLiteral("keyEDSReq"), [sign] { sign(2); });
    commands.зарегистрировать(QStringLiteral("keyEDSApp"), [sign] { sign(3); });
    for (const char* key : {"keyEDSAll", "keyEDS1"})
        commands.зарегистрировать(QString::fromLatin1(key), [sign] { sign(4); });
    commands.зарегистрировать(QStringLiteral("keyEDSKPT"), [sign] { sign(5); });
    commands.зарегистрировать(QStringLiteral("keyEDSKPTApp"), [sign] { sign(6); });
    commands.зарегистрировать(QStringLiteral("keyREDS"), [] { ПроверитьПодписьФайла(); });

    // The packages: the plan's ("keyZipVMR", also "keyZIP", "keyZipVMRM") and the scheme's.
    for (const char* key : {"keyZipVMR", "keyZIP", "keyZipVMRM"})
        commands.зарегистрировать(QString::fromLatin1(key), [&window, fileList] { архив(window, *fileList, false); });
    commands.зарегистрировать(QStringLiteral("keyZipKPT"), [&window, fileList] { архив(window, *fileList, true); });
    return *fileList;
}

void ДополнитьТаблицуПакета(CommandWindow& window, const QStringList& прежниеВложения) {
    ЗаполнениеСпискаФайлов* fileList = заполнениеСпискаФайлов();
    if (!fileList)
        return;
    дополнитьТаблицу(window, *fileList);
    if (!прежниеВложения.isEmpty())
        убратьПрежниеВложения(window, прежниеВложения);
}

QStringList ВложенияДокументаПлана(CommandWindow& window) {
    const QString xml = поле(window, QStringLiteral("XMLПутьКФайлу")).trimmed();
    return xml.isEmpty() ? QStringList() : ПутиВложенийДокумента(xml).value_or(QStringList());
}
