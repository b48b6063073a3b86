/*
 * Shows the levels a crashed run left unsaved as a checklist and turns the user's choice into a
 * RecoveryDecision. Each row starts checked and keeps its entry's id under Qt::UserRole in the
 * title column. CheckedIds gathers those ids, UpdateButtons disables Open and Discard while none
 * is checked, and Decide records the action with the checked ids before accepting. Later only
 * rejects, so the decision stays as constructed.
 */
#include "shell/RecoveryDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace krav {

namespace {

// Indices of the tree's columns; COLUMNS, the last value, counts them (3) and sets the column
// count.
enum Column { TITLE, FILE, SAVED, COLUMNS };

// Converts the time to local time before formatting it in the default locale's short form.
QString SavedText(const QDateTime& savedAt) {
    return QLocale().toString(savedAt.toLocalTime(), QLocale::ShortFormat);
}

} // namespace

RecoveryDialog::RecoveryDialog(const std::vector<RecoveryEntry>& entries, Prompt& prompt,
                               QWidget* parent)
    : QDialog(parent), m_prompt(prompt) {
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(tr("Recover Levels"));
    auto* text = new QLabel(
        tr("KRAV did not close properly last time. These levels had changes that were not saved; "
           "their automatic copies can be opened now.\n"
           "Opened levels keep their file: nothing is written to it until you save."));
    text->setWordWrap(true);

    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("RecoveryList"));
    m_list->setColumnCount(COLUMNS);
    m_list->setHeaderLabels({tr("Level"), tr("File"), tr("Saved")});
    m_list->setRootIsDecorated(false);
    // Rows cannot be selected: only their check boxes carry the choice.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    for (const RecoveryEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(TITLE, entry.title);
        item->setText(FILE,
                      entry.originalPath.isEmpty() ? tr("(never saved)") : entry.originalPath);
        item->setToolTip(FILE, item->text(FILE));
        item->setText(SAVED, SavedText(entry.savedAt));
        // The id is what CheckedIds reads back, so it must sit in the title column, where the
        // check box is.
        item->setData(TITLE, Qt::UserRole, entry.id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(TITLE, Qt::Checked);
    }
    for (int column = 0; column < COLUMNS; ++column)
        m_list->resizeColumnToContents(column);
    // itemChanged fires on each check toggle, so the buttons follow the number of checked rows.
    connect(m_list, &QTreeWidget::itemChanged, this, &RecoveryDialog::UpdateButtons);

    auto* buttons = new QDialogButtonBox;
    m_open = buttons->addButton(tr("&Open"), QDialogButtonBox::AcceptRole);
    m_discard = buttons->addButton(tr("&Discard"), QDialogButtonBox::DestructiveRole);
    QPushButton* later = buttons->addButton(tr("&Later"), QDialogButtonBox::RejectRole);
    m_open->setObjectName(QStringLiteral("Open"));
    m_discard->setObjectName(QStringLiteral("Discard"));
    later->setObjectName(QStringLiteral("Later"));
    m_open->setDefault(true);
    m_open->setToolTip(tr("Open the checked levels"));
    m_discard->setToolTip(tr("Delete the copies of the checked levels"));
    later->setToolTip(tr("Keep every copy and ask again at the next start"));
    connect(m_open, &QPushButton::clicked, this,
            [this] { Decide(RecoveryDecision::Action::Open); });
    connect(m_discard, &QPushButton::clicked, this,
            [this] { Decide(RecoveryDecision::Action::Discard); });
    // Later bypasses Decide: no decision is recorded and the dialog is rejected.
    connect(later, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(620, 300);
}

QStringList RecoveryDialog::CheckedIds() const {
    QStringList ids;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->checkState(TITLE) == Qt::Checked)
            ids.append(item->data(TITLE, Qt::UserRole).toString());
    }
    return ids;
}

void RecoveryDialog::UpdateButtons() {
    const bool any = !CheckedIds().isEmpty();
    m_open->setEnabled(any);
    m_discard->setEnabled(any);
}

void RecoveryDialog::Decide(RecoveryDecision::Action action) {
    const QStringList ids = CheckedIds();
    // Guards a click when nothing is checked, although UpdateButtons normally disables both
    // buttons then.
    if (ids.isEmpty())
        return;
    // Discard deletes copies, so it needs a yes; a no returns with the dialog still open and
    // nothing recorded.
    if (action == RecoveryDecision::Action::Discard &&
        !m_prompt.AskYesNo("KRAV", tr("Discard the checked levels? Their unsaved changes will "
                                      "be lost for good.")
                                       .toStdString()))
        return;
    // Set before accept, so a caller that reads Decision after exec sees it.
    m_decision = {action, ids};
    accept();
}

} // namespace krav
