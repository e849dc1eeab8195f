#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <pugixml.hpp>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/framework/psvi/XSAnnotation.hpp>
#include <xercesc/framework/psvi/XSAttributeDeclaration.hpp>
#include <xercesc/framework/psvi/XSAttributeUse.hpp>
#include <xercesc/framework/psvi/XSComplexTypeDefinition.hpp>
#include <xercesc/framework/psvi/XSElementDeclaration.hpp>
#include <xercesc/framework/psvi/XSModel.hpp>
#include <xercesc/framework/psvi/XSModelGroup.hpp>
#include <xercesc/framework/psvi/XSNamedMap.hpp>
#include <xercesc/framework/psvi/XSParticle.hpp>
#include <xercesc/framework/psvi/XSSimpleTypeDefinition.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <new>
#include <thread>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "tools/XsdModel.h"

#include "tools/XsdCycles.h"
#include "tools/XsdSources.h"

#include "xml/XmlDocument.h"

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

using namespace xsd_check;

const QString kXsNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

QString fromXerces(const XMLCh* text) {
    return text ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text)) : QString();
}

std::u16string toXerces(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
}

void initialiseXerces() {
    static std::once_flag once;
    std::call_once(once, [] { xc::XMLPlatformUtils::Initialize(); });
}

// Whether a schema document nests its elements no deeper than outside XML may: checked before
// Xerces reads it, whose walk of nested declarations (like the model's below) recurses. A file
// that is no XML passes here and is refused by Xerces with its own reason.
bool nestingAllowed(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = file.readAll();
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_minimal))
        return true;
    return ВложенностьДопустима(doc);
}

QString tooDeepReason(const QString& path) {
    return QStringLiteral("%1: %2").arg(path, ПричинаГлубокойВложенности());
}

SchemaSources readSources(const QString& mainPath) {
    SchemaSources sources;
    std::vector<QString>& paths = sources.paths;
    // The namespace an included document takes when it declares none.
    std::vector<std::optional<std::string>> inherited{std::nullopt};
    paths.push_back(QFileInfo(mainPath).absoluteFilePath());
    sources.documentNamespaces.resize(1);
    for (size_t d = 0; d < paths.size(); ++d) {
        QFile file(paths[d]);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        auto doc = std::make_unique<pugi::xml_document>();
        if (!doc->load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_minimal))
            continue;
        if (!ВложенностьДопустима(*doc)) {
            sources.tooDeep = paths[d];
            return sources;
        }
        const pugi::xml_node schema = doc->document_element();
        SchemaSources::Document own;
        own.targetNamespace = schema.attribute("targetNamespace").value();
        if (own.targetNamespace.empty() && inherited[d] && !inherited[d]->empty()) {
            own.targetNamespace = *inherited[d];
            own.chameleon = true;
        }
        // Kept by value: the list grows below.
        sources.documentNamespaces[d] = own;
        const QDir folder = QFileInfo(paths[d]).absoluteDir();
        for (const pugi::xml_node& child : schema.children()) {
            const std::string kind = localName(child.name());
            const char* location = child.attribute("schemaLocation").value();
            if ((kind == "include" || kind == "import" || kind == "redefine") && *location &&
                !std::strstr(location, "://")) {
                const QString path = QDir::cleanPath(folder.absoluteFilePath(QString::fromUtf8(location)));
                if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
                    paths.push_back(path);
                    inherited.push_back(kind == "import" ? std::nullopt
                                                         : std::optional<std::string>(own.targetNamespace));
                    sources.documentNamespaces.emplace_back();
                }
                continue;
            }
            const char* name = child.attribute("name").value();
            if (*name &&
                sources.index.emplace(SchemaSources::key(kind.c_str(), own.targetNamespace, name), sources.declarations.size())
                    .second) {
                sources.declarations.emplace_back(child, paths[d]);
                sources.declarationDocument.push_back(d);
            }
        }
        sources.documents.push_back(std::move(doc));
        sources.documentPlaces.push_back(d);
    }
    return sources;
}

// Whether the chains of declarations that refer to one another (a type holding an element of
// the next type, a base type, a group reference) stay within the bound, in the schema file and
// the local files it includes and imports. Xerces follows such a reference into the declaration
// before it is done with the one that refers (its walk recurses), so a chain of 30,000 named
// types exhausts its stack although no document nests deeply. The chains are followed here as
// Xerces follows them, depth first in document order, each declaration once, without recursion;
// the depth reached is what Xerces' walk would reach. Returns the file where a chain goes too
// deep, or "" when none does.
QString deepReferenceChain(const SchemaSources& sources) {
    if (!sources.tooDeep.isEmpty())
        return sources.tooDeep;
    const auto& declarations = sources.declarations;
    // The declarations a declaration refers to, in document order.
    const auto references = [&](size_t at) {
        const pugi::xml_node& declaration = declarations[at].first;
        const size_t document = sources.declarationDocument[at];
        std::vector<size_t> out;
        const auto add = [&](const char* const kinds[], const pugi::xml_node& n, const char* name) {
            for (const char* const* kind = kinds; *kind; ++kind)
                if (const auto found = sources.find(*kind, n, document, name))
                    out.push_back(*found);
        };
        static const char* const types[] = {"complexType", "simpleType", nullptr};
        for (pugi::xml_node n = declaration; n;) {
            if (n.type() == pugi::node_element) {
                const std::string kind = localName(n.name());
                for (const char* attribute : {"type", "base", "itemType"})
                    if (const char* value = n.attribute(attribute).value(); *value)
                        add(types, n, value);
                for (const QString& member : QString::fromUtf8(n.attribute("memberTypes").value()).split(u' ', Qt::SkipEmptyParts))
                    add(types, n, member.toUtf8().constData());
                if (const char* ref = n.attribute("ref").value(); *ref) {
                    const char* own[] = {nullptr, nullptr};
                    const std::string kindOfRef = kind == "group" || kind == "attributeGroup" || kind == "element" ||
                                                          kind == "attribute"
                                                      ? kind
                                                      : std::string();
                    own[0] = kindOfRef.c_str();
                    if (!kindOfRef.empty())
                        add(own, n, ref);
                }
            }
            n = nextWithin(n, declaration);
        }
        return out;
    };
    std::vector<char> done(declarations.size(), 0);
    struct Step {
        size_t declaration;
        std::vector<size_t> next;
        size_t at = 0;
    };
    for (size_t start = 0; start < declarations.size(); ++start) {
        if (done[start])
            continue;
        std::vector<Step> stack;
        done[start] = 1;
        stack.push_back({start, references(start)});
        while (!stack.empty()) {
            if (stack.size() > size_t(МаксВложенностьXml))
                return declarations[stack.back().declaration].second;
            Step& top = stack.back();
            if (top.at == top.next.size()) {
                stack.pop_back();
                continue;
            }
            const size_t next = top.next[top.at++];
            if (done[next])
                continue;
            done[next] = 1;
            stack.push_back({next, references(next)});
        }
    }
    return {};
}

// How much Xerces would build for the complex types' content models. A type that extends
// another holds the base's particles before its own, and Xerces builds each type's automaton
// over all of them, with tables that grow with the square of their number: types extending one
// another in long chains, each adding a few elements, make it work for minutes and take
// gigabytes although the file is small. Counted here from the documents: each complex type's
// element particles (its own, its groups', its base's through an extension), and their sum
// over every complex type, named or anonymous. Both are bounded (XsdModel::НаибольшееЧисло...),
// which bounds Xerces' work, the sum of their squares. Attribute uses are copied the same way,
// into each attribute group from the groups it refers to and into each complex type from its
// groups and its base: they are counted and bounded apart, per type or group and in all. And an
// element in the substitution group of another joins every group above it: the chains of
// substitution groups have a bound of their own.
struct ContentWork {
    qint64 total = 0;      // the particles of every complex type, each with its bases'
    QString largestType;   // the type with the most particles, as a message names it
    qint64 largest = 0;    // its particles
    int chain = 0;         // the types of its chain of extensions, itself included
    bool groups = false;   // its particles include model groups'
    qint64 attributeTotal = 0;     // the attribute uses of every complex type and attribute group
    QString mostAttributes;        // the type or group with the most attribute uses, as a message names it
    qint64 attributes = 0;         // its attribute uses
    SubstitutionChains substitutions;
    std::optional<SchemaCycle> referenceCycle;  // a group or complex type that refers back to itself
    std::optional<SchemaCycle> simpleCycle;     // a simple type that derives from itself
    QString tooDeep;       // the file of a chain of bases and groups too long to follow; "" none
};

// A complex type's or a group's particles and attribute uses, its bases' and groups' with them.
struct ContentCount {
    qint64 particles = 0;
    int chain = 1;
    qint64 attributes = 0;
    bool groups = false;  // its particles include a model group's, its own or its bases'
};

// Counts the content of named types and groups, each once, by their declaration's place. One met
// again while it is being counted closes a cycle, which Xerces refuses: it counts nothing more,
// and the first such cycle is named in the work. A chain of named declarations, one within
// another, past the bound of nesting is not followed (it would exhaust the stack) and refuses
// the schema.
class ContentCounter {
public:
    ContentCounter(const SchemaSources& sources, ContentWork& work)
        : m_sources(sources),
          m_work(work),
          m_counted(sources.declarations.size()),
          m_counting(sources.declarations.size(), 0) {}

    ContentCount named(size_t at) {
        if (m_counted[at])
            return *m_counted[at];
        if (m_counting[at]) {
            noteCycle(at);
            return {0, 0, 0};
        }
        if (!m_work.tooDeep.isEmpty())
            return {0, 0, 0};
        if (m_following.size() >= size_t(МаксВложенностьXml)) {
            m_work.tooDeep = m_sources.declarations[at].second;
            return {0, 0, 0};
        }
        m_counting[at] = 1;
        m_following.push_back(at);
        const ContentCount count = of(m_sources.declarations[at].first, m_sources.declarationDocument[at]);
        m_following.pop_back();
        m_counting[at] = 0;
        m_counted[at] = count;
        return count;
    }

    // Its elements and wildcards, its groups', its base's; its attribute uses: its own, its
    // attribute groups', its base's. The anonymous types of its local elements are types of
    // their own.
    ContentCount of(const pugi::xml_node& top, size_t document) {
        ContentCount count;
        for (pugi::xml_node n = top.first_child(); n;) {
            bool descend = n.type() == pugi::node_element;
            if (descend) {
                const std::string kind = localName(n.name());
                add(count, kind, n, document);
                descend = kind != "complexType" && kind != "simpleType" && kind != "annotation";
            }
            n = nextWithin(n, top, descend);
        }
        return count;
    }

private:
    void add(ContentCount& count, const std::string& kind, const pugi::xml_node& n, size_t document) {
        if (kind == "element" || kind == "any") {
            ++count.particles;
        } else if (kind == "attribute" || kind == "anyAttribute") {
            ++count.attributes;
        } else if (kind == "group") {
            if (const auto at = m_sources.find("group", n, document, n.attribute("ref").value())) {
                count.particles += named(*at).particles;
                count.groups = true;
            }
        } else if (kind == "attributeGroup") {
            if (const auto at = m_sources.find("attributeGroup", n, document, n.attribute("ref").value()))
                count.attributes += named(*at).attributes;
        } else if (kind == "extension" || kind == "restriction") {
            if (const auto at = m_sources.find("complexType", n, document, n.attribute("base").value())) {
                const ContentCount base = named(*at);
                count.attributes += base.attributes;
                if (kind == "extension") {
                    count.particles += base.particles;
                    count.chain = base.chain + 1;
                    count.groups = count.groups || base.groups;
                }
            }
        }
    }

    // The declarations from the one met again to the last followed form the cycle.
    void noteCycle(size_t at) {
        if (m_work.referenceCycle)
            return;
        const pugi::xml_node& declaration = m_sources.declarations[at].first;
        m_work.referenceCycle =
            SchemaCycle{QString::fromUtf8(declaration.attribute("name").value()), localName(declaration.name()),
                        qint64(m_following.end() - std::find(m_following.begin(), m_following.end(), at))};
    }

    const SchemaSources& m_sources;
    ContentWork& m_work;
    std::vector<std::optional<ContentCount>> m_counted;
    std::vector<char> m_counting;
    std::vector<size_t> m_following;  // the named declarations being counted, one within another
};

// Every complex type (named or anonymous), attribute group and model group of the documents,
// counted: the sum and the largest of the types' particles, of the attribute uses.
void countTypesAndGroups(const SchemaSources& sources, ContentCounter& counter, ContentWork& work) {
    const auto noteAttributes = [&work](qint64 attributes, const QString& named) {
        work.attributeTotal += attributes;
        if (attributes > work.attributes) {
            work.attributes = attributes;
            work.mostAttributes = named;
        }
    };
    for (size_t d = 0; d < sources.documents.size(); ++d) {
        const auto& document = sources.documents[d];
        const size_t place = sources.documentPlaces[d];
        const std::string& ns = sources.documentNamespaces[place].targetNamespace;
        for (pugi::xml_node n = document->document_element(); n; n = nextWithin(n, *document)) {
            if (n.type() != pugi::node_element)
                continue;
            const std::string kind = localName(n.name());
            if (kind != "complexType" && kind != "attributeGroup" && kind != "group")
                continue;
            const char* name = n.attribute("name").value();
            const bool global = n.parent() == document->document_element();
            std::optional<size_t> at;
            if (global && *name)
                if (const auto it = sources.index.find(SchemaSources::key(kind.c_str(), ns, name));
                    it != sources.index.end() && sources.declarations[it->second].first == n)
                    at = it->second;
            // Groups are counted in the order of their declarations, as Xerces reads them: a chain
            // declared from its base up is followed one link at a time.
            if (kind == "group") {
                if (at)
                    counter.named(*at);
                continue;
            }
            if (kind == "attributeGroup") {
                if (at)
                    noteAttributes(counter.named(*at).attributes,
                                   QStringLiteral("группа атрибутов \"%1\"").arg(QString::fromUtf8(name)));
                continue;
            }
            const ContentCount count = at ? counter.named(*at) : counter.of(n, place);
            const QString named = *name ? QStringLiteral("тип \"%1\"").arg(QString::fromUtf8(name))
                                        : QStringLiteral("безымянный тип элемента \"%1\"")
                                              .arg(QString::fromUtf8(n.parent().attribute("name").value()));
            work.total += count.particles;
            if (count.particles > work.largest) {
                work.largest = count.particles;
                work.largestType = named;
                work.chain = count.chain;
                work.groups = count.groups;
            }
            noteAttributes(count.attributes, named);
        }
    }
}

ContentWork contentWork(const SchemaSources& sources) {
    ContentWork work;
    ContentCounter counter(sources, work);
    countTypesAndGroups(sources, counter, work);
    work.substitutions = followSubstitutions(sources);
    work.simpleCycle = simpleTypeCycle(sources);
    return work;
}

// Why the content models are too large to compile, in Russian; "" when they are not.
QString contentTooLarge(const ContentWork& work) {
    const QString slow = QStringLiteral("; разбор такой схемы занял бы минуты и гигабайты памяти");
    if (work.largest > XsdModel::НаибольшееЧислоЭлементовТипа) {
        // What the type holds its elements with: its bases, the model groups it refers to, or
        // neither (its own elements alone).
        QString with;
        if (work.chain > 1)
            with = QStringLiteral(" вместе со своими базовыми типами (длина цепочки расширений - %1)").arg(work.chain) +
                   (work.groups ? QStringLiteral(" и группами элементов, на которые они ссылаются,") : QString());
        else if (work.groups)
            with = QStringLiteral(" вместе с группами элементов, на которые ссылается,");
        return QStringLiteral("%1%2 содержит элементов: %3, а анализатор схем принимает в одном типе не больше %4")
                   .arg(work.largestType, with)
                   .arg(work.largest)
                   .arg(XsdModel::НаибольшееЧислоЭлементовТипа) +
               slow;
    }
    // A count past its bound: the text with the count and the bound.
    const auto beyond = [&slow](const QString& text, qint64 count, qint64 bound) {
        return text.arg(count).arg(bound) + slow;
    };
    if (work.total > XsdModel::НаибольшееЧислоЭлементовСхемы)
        return beyond(QStringLiteral("ее сложные типы вместе со своими базовыми типами содержат элементов: %1, а "
                                     "анализатор схем принимает не больше %2"),
                      work.total, XsdModel::НаибольшееЧислоЭлементовСхемы);
    if (work.attributes > XsdModel::НаибольшееЧислоАтрибутовТипа)
        return beyond(QStringLiteral("%1 вместе с группами атрибутов и базовыми типами, на которые ссылается, содержит "
                                     "атрибутов: %2, а анализатор схем принимает в одном типе или группе не больше %3")
                          .arg(work.mostAttributes),
                      work.attributes, XsdModel::НаибольшееЧислоАтрибутовТипа);
    if (work.attributeTotal > XsdModel::НаибольшееЧислоАтрибутовСхемы)
        return beyond(QStringLiteral("ее сложные типы и группы атрибутов вместе с теми, на которые ссылаются, содержат "
                                     "атрибутов: %1, а анализатор схем принимает не больше %2"),
                      work.attributeTotal, XsdModel::НаибольшееЧислоАтрибутовСхемы);
    // Cycles, which Xerces refuses without a word the window could show.
    for (const std::optional<SchemaCycle>& cycle : {work.referenceCycle, work.simpleCycle, work.substitutions.cycle})
        if (cycle)
            return cycleReason(*cycle);
    if (work.substitutions.chain > XsdModel::НаибольшаяЦепочкаЗамен)
        return beyond(QStringLiteral("элемент \"%1\" входит в цепочку групп замены из %2 элементов, а анализатор схем "
                                     "принимает цепочки не длиннее %3")
                          .arg(work.substitutions.longest),
                      work.substitutions.chain + 1, XsdModel::НаибольшаяЦепочкаЗамен);
    if (work.substitutions.total > XsdModel::НаибольшееЧислоЗамен)
        return beyond(QStringLiteral("ее элементы входят в группы замены %1 раз, а анализатор схем принимает не больше %2"),
                      work.substitutions.total, XsdModel::НаибольшееЧислоЗамен);
    return {};
}

// The memory of one compile. Xerces cannot be told to stop, but it asks for memory all the
// time it works: once the compile is cancelled, its next request never returns, and the
// thread of the compile waits there, taking no more time or memory, until the program ends.
// (Failing the request instead would throw out of Xerces' destructors, some of which ask for
// memory, and end the program.) The caller has let the thread go and owns nothing it uses.
class CancellableMemory final : public xc::MemoryManager {
public:
    explicit CancellableMemory(const std::atomic<bool>* cancel) : m_cancel(cancel) {}

    xc::MemoryManager* getExceptionMemoryManager() override { return xc::XMLPlatformUtils::fgMemoryManager; }
    void* allocate(XMLSize_t size) override {
        if (m_cancel && m_cancel->load(std::memory_order_relaxed))
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        void* memory = ::operator new(size, std::nothrow);
        if (!memory)
            throw xc::OutOfMemoryException();
        return memory;
    }
    void deallocate(void* p) override { ::operator delete(p); }

private:
    const std::atomic<bool>* m_cancel;
};

// Included and imported documents come from local files only: anything else (a web address,
// a file that is not there) is refused, named among the errors, and makes the load fail.
class LocalFilesOnly final : public xc::XMLEntityResolver {
public:
    explicit LocalFilesOnly(QStringList& errors) : m_errors(errors) {}

    xc::InputSource* resolveEntity(xc::XMLResourceIdentifier* id) override {
        const QString system = fromXerces(id->getSystemId());
        const QString base = fromXerces(id->getBaseURI());
        const QUrl url(system);
        QString path;
        if (url.scheme().size() > 1 && url.scheme() != u"file")
            return refuse(QStringLiteral("Ссылка на документ вне компьютера не читается: %1").arg(system));
        if (url.scheme() == u"file") {
            path = url.toLocalFile();
        } else {
            QString baseFile = base;
            if (base.startsWith(QStringLiteral("file:")))
                baseFile = QUrl(base).toLocalFile();
            path = QDir::cleanPath(QFileInfo(baseFile).absoluteDir().filePath(system));
            if (QFileInfo(system).isAbsolute())
                path = QDir::cleanPath(system);
        }
        if (system.isEmpty() || !QFileInfo(path).isFile())
            return refuse(QStringLiteral("Не найден файл схемы: %1").arg(system.isEmpty() ? path : system));
        if (!nestingAllowed(path))
            return refuse(tooDeepReason(path));
        const std::u16string native = toXerces(path);
        return new xc::LocalFileInputSource(reinterpret_cast<const XMLCh*>(native.c_str()));
    }

private:
    xc::InputSource* refuse(const QString& why) {
        m_errors << why;
        static const XMLByte nothing[] = {0};
        static const XMLCh refused[] = {u'r', u'e', u'f', u'u', u's', u'e', u'd', 0};
        return new xc::MemBufInputSource(nothing, 0, refused, false);
    }
    QStringList& m_errors;
};

class CollectErrors final : public xc::ErrorHandler {
public:
    explicit CollectErrors(QStringList& errors) : m_errors(errors) {}
    void warning(const xc::SAXParseException&) override {}
    void error(const xc::SAXParseException& e) override { add(e); }
    void fatalError(const xc::SAXParseException& e) override { add(e); }
    void resetErrors() override {}

private:
    void add(const xc::SAXParseException& e) {
        m_errors << QStringLiteral("%1, строка %2: %3")
                        .arg(fromXerces(e.getSystemId()))
                        .arg(e.getLineNumber())
                        .arg(fromXerces(e.getMessage()));
    }
    QStringList& m_errors;
};

void collectText(const pugi::xml_node& node, QString& into) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            into += QString::fromUtf8(child.value());
        else if (child.type() == pugi::node_element)
            collectText(child, into);
    }
}

XsdAnnotation annotationOf(const xc::XSAnnotation* annotation) {
    return annotation ? XsdModel::readAnnotation(fromXerces(annotation->getAnnotationString()))
                      : XsdAnnotation{};
}

std::optional<QString> facet(xc::XSSimpleTypeDefinition* type, xc::XSSimpleTypeDefinition::FACET which) {
    if (!(type->getDefinedFacets() & which))
        return std::nullopt;
    return fromXerces(type->getLexicalFacetValue(which));
}

QStringList textList(const xc::StringList* list) {
    QStringList out;
    if (list)
        for (XMLSize_t i = 0; i < list->size(); ++i)
            out << fromXerces(list->elementAt(i));
    return out;
}

}  // namespace

// Copies the compiled schema into the model's structures, each declaration and type once.
// The copy is recursive (an element's type, its content, the elements in it): a chain of
// declarations deeper than outside XML may nest stops it, and the schema is refused.
class XsdModelBuilder {
public:
    explicit XsdModelBuilder(XsdModel& model) : m_model(model) {}

    bool tooDeep() const { return m_tooDeep; }

    const XsdElement* element(xc::XSElementDeclaration* decl) {
        if (!decl)
            return nullptr;
        if (auto it = m_elements.find(decl); it != m_elements.end())
            return it->second;
        const Глубже deeper(*this);
        if (m_tooDeep)
            return nullptr;
        XsdElement& e = m_model.m_elements.emplace_back();
        m_elements.emplace(decl, &e);
        e.name = fromXerces(decl->getName());
        e.ns = fromXerces(decl->getNamespace());
        if (decl->getConstraintType() == xc::XSConstants::VALUE_CONSTRAINT_FIXED)
            e.fixedValue = fromXerces(decl->getConstraintValue());
        e.annotation = annotationOf(decl->getAnnotation());
        e.type = type(decl->getTypeDefinition());
        return &e;
    }

private:
    // One level more of the copy for the lifetime of the guard.
    class Глубже {
    public:
        explicit Глубже(XsdModelBuilder& builder) : m_builder(builder) {
            if (++m_builder.m_depth > МаксВложенностьXml)
                m_builder.m_tooDeep = true;
        }
        ~Глубже() { --m_builder.m_depth; }
        Глубже(const Глубже&) = delete;
        Глубже& operator=(const Глубже&) = delete;

    private:
        XsdModelBuilder& m_builder;
    };

    const XsdType* type(xc::XSTypeDefinition* def) {
        if (!def)
            return nullptr;
        if (auto it = m_types.find(def); it != m_types.end())
            return it->second;
        const Глубже deeper(*this);
        if (m_tooDeep)
            return nullptr;
        // Xerces may give one named type as several objects: a named type is one type here.
        const QString qualified = def->getAnonymous()
                                      ? QString()
                                      : fromXerces(def->getNamespace()) + u'#' + fromXerces(def->getName());
        if (!qualified.isEmpty())
            if (const XsdType* known = m_named.value(qualified)) {
                m_types.emplace(def, known);
                return known;
            }
        XsdType& t = m_model.m_types.emplace_back();
        m_types.emplace(def, &t);
        if (!qualified.isEmpty())
            m_named.insert(qualified, &t);
        // Xerces names anonymous types itself; the analyser shows them without a name.
        t.name = def->getAnonymous() ? QString() : fromXerces(def->getName());
        t.ns = fromXerces(def->getNamespace());
        t.builtIn = t.ns == kXsNamespace;
        t.complex = def->getTypeCategory() == xc::XSTypeDefinition::COMPLEX_TYPE;
        if (!t.builtIn) {
            xc::XSTypeDefinition* base = def->getBaseType();
            const bool anyType = base && fromXerces(base->getName()) == u"anyType"
                                 && fromXerces(base->getNamespace()) == kXsNamespace;
            if (base && base != def && !anyType)
                t.baseTypes.push_back(type(base));
        }
        if (!t.complex) {
            auto* simple = static_cast<xc::XSSimpleTypeDefinition*>(def);
            using F = xc::XSSimpleTypeDefinition;
            t.totalDigits = facet(simple, F::FACET_TOTALDIGITS);
            t.fractionDigits = facet(simple, F::FACET_FRACTIONDIGITS);
            t.minLength = facet(simple, F::FACET_MINLENGTH);
            t.maxLength = facet(simple, F::FACET_MAXLENGTH);
            if (simple->getDefinedFacets() & F::FACET_PATTERN)
                t.patterns = textList(simple->getLexicalPattern());
            if (simple->getDefinedFacets() & F::FACET_ENUMERATION)
                t.enumeration = textList(simple->getLexicalEnumeration());
            return &t;
        }
        auto* complex = static_cast<xc::XSComplexTypeDefinition*>(def);
        if (xc::XSParticle* p = complex->getParticle();
            p && p->getTermType() == xc::XSParticle::TERM_MODELGROUP)
            t.contentModel = &m_model.m_contentModels.emplace_back(particle(p));
        if (xc::XSAttributeUseList* uses = complex->getAttributeUses())
            for (XMLSize_t i = 0; i < uses->size(); ++i) {
                xc::XSAttributeUse* use = uses->elementAt(i);
                xc::XSAttributeDeclaration* decl = use->getAttrDeclaration();
                if (!decl)
                    continue;
                XsdAttribute a;
                a.name = fromXerces(decl->getName());
                a.ns = fromXerces(decl->getNamespace());
                a.required = use->getRequired();
                a.annotation = annotationOf(decl->getAnnotation());
                if (use->getConstraintType() == xc::XSConstants::VALUE_CONSTRAINT_FIXED)
                    a.fixedValue = fromXerces(use->getConstraintValue());
                else if (decl->getConstraintType() == xc::XSConstants::VALUE_CONSTRAINT_FIXED)
                    a.fixedValue = fromXerces(decl->getConstraintValue());
                a.type = type(decl->getTypeDefinition());
                t.attributes.push_back(std::move(a));
            }
        return &t;
    }

    XsdParticle particle(xc::XSParticle* p) {
        XsdParticle out;
        const Глубже deeper(*this);
        if (m_tooDeep)
            return out;
        out.minOccurs = int(p->getMinOccurs());
        out.maxOccurs = p->getMaxOccursUnbounded() ? -1 : int(p->getMaxOccurs());
        switch (p->getTermType()) {
        case xc::XSParticle::TERM_ELEMENT:
            out.kind = XsdParticle::Kind::Element;
            out.element = element(p->getElementTerm());
            break;
        case xc::XSParticle::TERM_MODELGROUP: {
            xc::XSModelGroup* group = p->getModelGroupTerm();
            switch (group->getCompositor()) {
            case xc::XSModelGroup::COMPOSITOR_SEQUENCE: out.kind = XsdParticle::Kind::Sequence; break;
            case xc::XSModelGroup::COMPOSITOR_CHOICE: out.kind = XsdParticle::Kind::Choice; break;
            default: out.kind = XsdParticle::Kind::All; break;
            }
            out.annotation = annotationOf(group->getAnnotation());
            if (xc::XSParticleList* list = group->getParticles())
                for (XMLSize_t i = 0; i < list->size(); ++i)
                    out.particles.push_back(particle(list->elementAt(i)));
            break;
        }
        default:
            out.kind = XsdParticle::Kind::Wildcard;
            break;
        }
        return out;
    }

    XsdModel& m_model;
    int m_depth = 0;
    bool m_tooDeep = false;
    std::unordered_map<const void*, const XsdElement*> m_elements;
    std::unordered_map<const void*, const XsdType*> m_types;
    QHash<QString, const XsdType*> m_named;
};

XsdModel::XsdModel() { initialiseXerces(); }
XsdModel::~XsdModel() = default;

XsdAnnotation XsdModel::readAnnotation(const QString& xml) {
    XsdAnnotation out;
    pugi::xml_document doc;
    const QByteArray bytes = xml.toUtf8();
    if (xml.trimmed().isEmpty() || !doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return out;
    const pugi::xml_node root = doc.document_element();
    collectText(root, out.text);
    out.text = out.text.trimmed();
    if (const pugi::xml_node first = root.first_child()) {
        out.hasChildren = true;
        if (first.type() == pugi::node_element)
            collectText(first, out.documentation);
        else
            out.documentation = QString::fromUtf8(first.value());
        out.documentation = out.documentation.trimmed();
    }
    return out;
}

bool XsdModel::load(const QString& path, const std::atomic<bool>* cancel) {
    m_errors.clear();
    m_tooDeep = false;
    m_tooLarge = false;
    m_elements.clear();
    m_types.clear();
    m_contentModels.clear();
    m_globals.clear();
    if (!QFileInfo(path).isFile()) {
        m_errors << QStringLiteral("Не найден файл схемы: %1").arg(path);
        return false;
    }
    if (const Отказ refusal = проверитьДоРазбора(path); !refusal.причина.isEmpty()) {
        m_errors << refusal.причина;
        m_tooDeep = refusal.глубоко;
        m_tooLarge = !refusal.глубоко;
        return false;
    }
    // The memory outlives the pool and the parser that take theirs from it.
    CancellableMemory memory(cancel);
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    auto pool = std::make_unique<xc::XMLGrammarPoolImpl>(&memory);
    LocalFilesOnly resolver(m_errors);
    CollectErrors handler(m_errors);
    bool compiled = false;
    {
        xc::XercesDOMParser parser(nullptr, &memory, pool.get());
        parser.setDoNamespaces(true);
        parser.setDoSchema(true);
        parser.setHandleMultipleImports(true);
        parser.setValidationSchemaFullChecking(false);
        parser.setDisableDefaultEntityResolution(true);
        parser.setLoadExternalDTD(false);
        parser.setXMLEntityResolver(&resolver);
        parser.setErrorHandler(&handler);
        const std::u16string native = toXerces(QFileInfo(path).absoluteFilePath());
        try {
            compiled = parser.loadGrammar(reinterpret_cast<const XMLCh*>(native.c_str()),
                                          xc::Grammar::SchemaGrammarType, true) != nullptr;
        } catch (const xc::OutOfMemoryException&) {
            m_errors << QStringLiteral("Схема не прочитана: не хватило памяти.");
        } catch (const xc::XMLException& e) {
            m_errors << fromXerces(e.getMessage());
        } catch (const xc::SAXParseException& e) {
            m_errors << fromXerces(e.getMessage());
        } catch (...) {
            m_errors << QStringLiteral("Схема не прочитана.");
        }
    }
    if (cancelled())
        return false;
    if (!compiled || !m_errors.isEmpty()) {
        // An included document nested too deeply was refused before Xerces read it.
        m_tooDeep = std::any_of(m_errors.begin(), m_errors.end(), [](const QString& error) {
            return error.endsWith(ПричинаГлубокойВложенности());
        });
        return false;
    }
    bool changed = false;
    xc::XSModel* model = nullptr;
    try {
        model = pool->getXSModel(changed);
    } catch (const xc::OutOfMemoryException&) {
        model = nullptr;
    }
    if (cancelled())
        return false;
    if (!model) {
        m_errors << QStringLiteral("Схема не прочитана.");
        return false;
    }
    XsdModelBuilder builder(*this);
    if (xc::XSNamedMap<xc::XSObject>* globals = model->getComponents(xc::XSConstants::ELEMENT_DECLARATION))
        for (XMLSize_t i = 0; i < globals->getLength(); ++i)
            m_globals.push_back(builder.element(static_cast<xc::XSElementDeclaration*>(globals->item(i))));
    if (builder.tooDeep()) {
        m_errors << tooDeepReason(path);
        m_tooDeep = true;
        m_globals.clear();
        return false;
    }
    return true;
}

XsdModel::Отказ XsdModel::проверитьДоРазбора(const QString& path) {
    const SchemaSources sources = readSources(path);
    if (const QString deep = deepReferenceChain(sources); !deep.isEmpty())
        return {tooDeepReason(deep), true};
    const ContentWork work = contentWork(sources);
    if (!work.tooDeep.isEmpty())
        return {tooDeepReason(work.tooDeep), true};
    return {contentTooLarge(work), false};
}

const XsdElement* XsdModel::globalElement(const QString& name, const QString& ns) const {
    for (const XsdElement* e : m_globals)
        if (e->name == name && e->ns == ns)
            return e;
    return nullptr;
}
