// A translation reaches the texts the main window shows: the window's title, every menu,
// every command's entry, prompt and tooltip, and the toolbars' titles. Nothing needs code
// changed to add a language.
#include "document/CKRAVDoc.h"
#include "shell/CChildFrame.h"
#include "shell/CKRAVApp.h"
#include "shell/CMainFrame.h"
#include "shell/CommandTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>
#include <QTranslator>
#include <gtest/gtest.h>

namespace krav {
namespace {

// Translates every text into itself with a mark in front.
class MarkingTranslator : public QTranslator {
public:
    QString translate(const char*, const char* source, const char*, int) const override {
        return source && *source ? QStringLiteral("~") + QString::fromUtf8(source) : QString();
    }
    bool isEmpty() const override { return false; }
};

bool Translated(const QString& text) {
    return text.startsWith(QLatin1Char('~'));
}

void ExpectMenuTranslated(QMenu& menu) {
    EXPECT_TRUE(Translated(menu.title())) << menu.title().toStdString();
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            ExpectMenuTranslated(*action->menu());
        } else if (!action->isSeparator() && action->isVisible()) {
            EXPECT_TRUE(Translated(action->text())) << action->text().toStdString();
        }
    }
}

TEST(Translation, ReachesTheMenusCommandsAndBars) {
    MarkingTranslator marker;
    QCoreApplication::installTranslator(&marker);
    CKRAVApp::Profile()->clear();
    {
        CMainFrame frame;
        ASSERT_TRUE(frame.NewLevel());
        frame.UpdateCommandUi();
        EXPECT_TRUE(Translated(frame.windowTitle())) << frame.windowTitle().toStdString();
        for (QAction* top : frame.menuBar()->actions())
            if (top->menu() && top->menu()->title() != QStringLiteral("~&Window"))
                ExpectMenuTranslated(*top->menu());
        for (const CommandInfo& command : CommandTable()) {
            const QAction* action = frame.Action(command.id);
            ASSERT_NE(action, nullptr) << command.id;
            if (action->text().isEmpty())
                continue; // a key without a menu entry
            EXPECT_TRUE(Translated(action->text())) << command.id;
            // The prompt and the tooltip are one text, "prompt\ntooltip", translated whole.
            EXPECT_TRUE(Translated(action->statusTip())) << command.id;
        }
        for (const QToolBar* bar : frame.findChildren<QToolBar*>())
            EXPECT_TRUE(Translated(bar->windowTitle())) << bar->objectName().toStdString();
        for (CChildFrame* child : frame.ChildFrames())
            child->Document().SetModifiedFlag(false);
    }
    QCoreApplication::removeTranslator(&marker);
}

// Without a translation the texts are the program's own, as the menus have always shown them.
TEST(Translation, WithoutOneTheTextsStayAsWritten) {
    CKRAVApp::Profile()->clear();
    CMainFrame frame;
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Orbalon Map Editor"));
    for (const CommandInfo& command : CommandTable())
        EXPECT_FALSE(Translated(command.text)) << command.id;
}

} // namespace
} // namespace krav
