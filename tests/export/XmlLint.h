#pragma once
// xmllint (package libxml2-utils) run on a file the program wrote: well-formed
// only, or valid against a schema. The schemas lie beside the checkout
// (the OGC KML 2.2 one in shared/kml22) or in this folder (GPX 1.1); CI always
// has them, so there a missing one fails instead of skipping.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ralvio::test {

struct LintResult {
    bool ran = false;
    int exitCode = -1;
    std::string output;
};

inline LintResult xmllint(const QStringList& arguments, const std::string& catalog = {}) {
    QProcess lint;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!catalog.empty()) env.insert("XML_CATALOG_FILES", QString::fromStdString(catalog));
    lint.setProcessEnvironment(env);
    lint.setProcessChannelMode(QProcess::MergedChannels);
    lint.start("xmllint", QStringList{"--nonet", "--noout"} + arguments);
    LintResult result;
    result.ran = lint.waitForFinished(60000) && lint.exitStatus() == QProcess::NormalExit;
    result.exitCode = lint.exitCode();
    result.output = lint.readAll().toStdString();
    return result;
}

inline LintResult wellFormed(const std::string& file) {
    return xmllint({QString::fromStdString(file)});
}

inline std::filesystem::path kmlSchemaFolder() {
    return std::filesystem::path(RALVIO_SOURCE_DIR) / ".." / "shared" / "kml22";
}

inline std::filesystem::path gpxSchema() {
    return std::filesystem::path(RALVIO_SOURCE_DIR) / "tests" / "export" / "gpx11.xsd";
}

// Valid against the OGC KML 2.2 schema (its imports resolved offline through the catalog).
inline LintResult validKml(const std::string& file) {
    const std::filesystem::path folder = kmlSchemaFolder();
    return xmllint({"--schema", QString::fromStdString((folder / "ogckml22.xsd").string()),
                    QString::fromStdString(file)},
                   (folder / "catalog.xml").string());
}

inline LintResult validGpx(const std::string& file) {
    return xmllint({"--schema", QString::fromStdString(gpxSchema().string()), QString::fromStdString(file)});
}

// Skips, or fails in CI, when the KML schema is not beside the checkout.
#define RALVIO_REQUIRE_KML_SCHEMA()                                                                    \
    do {                                                                                               \
        if (!std::filesystem::exists(::ralvio::test::kmlSchemaFolder() / "ogckml22.xsd")) {            \
            if (std::getenv("CI")) FAIL() << "no KML schema at " << ::ralvio::test::kmlSchemaFolder(); \
            GTEST_SKIP() << "no KML schema at " << ::ralvio::test::kmlSchemaFolder();                  \
        }                                                                                              \
    } while (false)

}  // namespace ralvio::test
