// The registry's own schema sets, put where the program folder keeps them, open in the
// analyser with their dictionaries (the tests skip, saying why, without the registry folder).

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "platform/ScriptedPrompter.h"
#include "support/QtPrinters.h"
#include "SchemaFixtures.h"
#include "tools/SchemaAnalyser.h"

namespace {

namespace schema_registry_test {

QString registrySchemas() { return QStringLiteral(TESSERA_SHARED_DIR) + "/registry/schemas"; }

// Copies the set's files side by side into the target's folder, giving the main file the name the
// program expects; the others keep theirs, so that references between them by file name still
// hold. QFile::copy does not overwrite: a file already there makes the result false.
bool copySet(const QString& set, const QString& mainFile, const QString& target) {
    const QDir from(registrySchemas() + "/" + set);
    QDir().mkpath(QFileInfo(target).absolutePath());
    for (const QFileInfo& f : from.entryInfoList(QDir::Files)) {
        const QString to = QFileInfo(target).absolutePath() + "/" + (f.fileName() == mainFile ? QFileInfo(target).fileName() : f.fileName());
        if (!QFile::copy(f.absoluteFilePath(), to))
            return false;
    }
    return true;
}

TEST(SchemaRegistrySets, OpenAtTheProgramFoldersPaths) {
    if (!QFileInfo::exists(registrySchemas()))
        GTEST_SKIP() << "the registry schemas are not here: " << registrySchemas().toStdString();
    // A null root leaves the caption of the first child unchecked; the tree must have more nodes
    // than minimumNodes.
    struct Case {
        int kind;
        const char* set;
        const char* main;
        const char* root;
        size_t minimumNodes;
    };
    const Case cases[] = {
        {14, "MP_v08", "MP_v08.xsd", "O Package / Пакет информации", 30000},
        {11, "MP_v06", "MP_v06.xsd", "O Package / Пакет информации", 30000},
        {4, "STD_MP_V04", "STD_MP.xsd", nullptr, 10000},
        {9, "SchemaParcels_v01", "SchemaParcels.xsd", nullptr, 100},
    };
    for (const Case& c : cases) {
        // The path comes from the program's own choice for this kind, so the set lies exactly
        // where Загрузить looks for it.
        const QString target = ПапкаПрограммы() + ВыборСхемы(c.kind).файл;
        ASSERT_TRUE(copySet(c.set, c.main, target)) << c.set;
        // Stands before the load so that a message raised by it is recorded; the load must raise
        // none.
        ScriptedPrompter prompter;
        АнализаторСхемы a;
        ASSERT_TRUE(a.Загрузить(c.kind)) << c.set;
        EXPECT_EQ(a.ПутьСхемы(), target);
        EXPECT_TRUE(prompter.shown().isEmpty()) << c.set << ": " << prompter.texts().join("\n").toStdString();
        // Branches may still wait to be built after the load; without opening them the count below
        // would miss their nodes.
        schema_fixtures::openAll(a.дерево());
        const auto& nodes = a.дерево().узлы();
        ASSERT_GT(nodes.size(), c.minimumNodes) << c.set;
        EXPECT_EQ(nodes[0].caption, a.КореньСхемы());
        if (c.root) {
            EXPECT_EQ(nodes[1].caption, QString::fromUtf8(c.root)) << c.set;
        }
        // Dictionary values carry their documentation.
        int documented = 0;
        // A value is told by its key, which starts with "Ch" and holds an "E", and its
        // documentation by the " / " in the caption. One such node is enough for the set to pass.
        for (const УзелСхемы& n : nodes)
            if (n.key.contains(u'E') && n.key.startsWith("Ch") && n.caption.contains(" / "))
                ++documented;
        EXPECT_GT(documented, 0) << c.set;
    }
}

}  // namespace schema_registry_test
}  // namespace
