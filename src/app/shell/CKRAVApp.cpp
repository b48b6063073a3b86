#include "shell/CKRAVApp.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

// The pictures are compiled into a static library; register them before first use.
static void InitialiseResources() {
    Q_INIT_RESOURCE(krav);
}

namespace krav {

namespace {

// A translation is a krav_LANGUAGE.qm file made with Qt Linguist, in share/krav/translations
// beside the program's bin folder or in a translations folder next to the program. Without
// one, every text stays as written; with one, Qt's own dialogs follow the same language.
void InstallTranslations(QApplication& app) {
    const QString programFolder = QCoreApplication::applicationDirPath();
    auto* ours = new QTranslator(&app);
    const QLocale locale;
    if (!ours->load(locale, QStringLiteral("krav"), QStringLiteral("_"),
                    programFolder + QStringLiteral("/../share/krav/translations")) &&
        !ours->load(locale, QStringLiteral("krav"), QStringLiteral("_"),
                    programFolder + QStringLiteral("/translations"))) {
        delete ours;
        return;
    }
    QCoreApplication::installTranslator(ours);
    auto* toolkit = new QTranslator(&app);
    if (toolkit->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(toolkit);
}

} // namespace

CKRAVApp::CKRAVApp(int& argc, char** argv) : QApplication(argc, argv) {
    // No display name: Qt would append it to every window title, message boxes included.
    setApplicationName(QStringLiteral("KRAV"));
    setApplicationVersion(QStringLiteral("0.0.8.1"));
    setDesktopFileName(QStringLiteral("krav"));
    InitialiseResources();
    InstallTranslations(*this);
    // Every window, palettes and message boxes too, shows our icon rather than the toolkit's.
    QIcon icon;
    for (const char* size : {"16", "32", "48", "64"})
        icon.addFile(QStringLiteral(":/art/krav%1.xpm").arg(QLatin1String(size)));
    setWindowIcon(icon);
}

std::unique_ptr<QSettings> CKRAVApp::Profile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<QSettings>(folder + QStringLiteral("/krav.ini"), QSettings::IniFormat);
}

} // namespace krav
