#include "tools/XsdModel.h"

#include <QDir>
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
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include <mutex>
#include <unordered_map>

namespace xc = XERCES_CPP_NAMESPACE;

namespace {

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
class XsdModelBuilder {
public:
    explicit XsdModelBuilder(XsdModel& model) : m_model(model) {}

    const XsdElement* element(xc::XSElementDeclaration* decl) {
        if (!decl)
            return nullptr;
        if (auto it = m_elements.find(decl); it != m_elements.end())
            return it->second;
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
    const XsdType* type(xc::XSTypeDefinition* def) {
        if (!def)
            return nullptr;
        if (auto it = m_types.find(def); it != m_types.end())
            return it->second;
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

bool XsdModel::load(const QString& path) {
    m_errors.clear();
    m_elements.clear();
    m_types.clear();
    m_contentModels.clear();
    m_globals.clear();
    if (!QFileInfo(path).isFile()) {
        m_errors << QStringLiteral("Не найден файл схемы: %1").arg(path);
        return false;
    }
    auto pool = std::make_unique<xc::XMLGrammarPoolImpl>(xc::XMLPlatformUtils::fgMemoryManager);
    LocalFilesOnly resolver(m_errors);
    CollectErrors handler(m_errors);
    bool compiled = false;
    {
        xc::XercesDOMParser parser(nullptr, xc::XMLPlatformUtils::fgMemoryManager, pool.get());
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
        } catch (const xc::XMLException& e) {
            m_errors << fromXerces(e.getMessage());
        } catch (const xc::SAXParseException& e) {
            m_errors << fromXerces(e.getMessage());
        } catch (...) {
            m_errors << QStringLiteral("Схема не прочитана.");
        }
    }
    if (!compiled || !m_errors.isEmpty())
        return false;
    bool changed = false;
    xc::XSModel* model = pool->getXSModel(changed);
    if (!model) {
        m_errors << QStringLiteral("Схема не прочитана.");
        return false;
    }
    XsdModelBuilder builder(*this);
    if (xc::XSNamedMap<xc::XSObject>* globals = model->getComponents(xc::XSConstants::ELEMENT_DECLARATION))
        for (XMLSize_t i = 0; i < globals->getLength(); ++i)
            m_globals.push_back(builder.element(static_cast<xc::XSElementDeclaration*>(globals->item(i))));
    return true;
}

const XsdElement* XsdModel::globalElement(const QString& name, const QString& ns) const {
    for (const XsdElement* e : m_globals)
        if (e->name == name && e->ns == ns)
            return e;
    return nullptr;
}
