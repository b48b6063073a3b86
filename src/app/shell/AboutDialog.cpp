/*
 * Builds the About dialog, which has the icon, a column of text lines and a column of buttons, and
 * the dialog its Alpha Testers button opens. The OK button accepts either dialog. The testers
 * dialog is modal and is made anew on each click.
 */
#include "shell/AboutDialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace krav {

// The child widgets are made without a parent; adding them to the layout installed on the dialog
// gives the dialog ownership of them.
AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("About KRAV"));
    auto* icon = new QLabel;
    icon->setPixmap(QPixmap(QStringLiteral(":/art/krav32.xpm")));
    auto* text = new QVBoxLayout;
    // Each string becomes its own label, stacked top to bottom.
    for (const QString& line :
         {tr("KRAV Version .081a"), tr("Free software for the level designers of Orbalon."),
          tr("Written by the KRAV developers."), QStringLiteral("krav-maps@lists.krav.example")})
        text->addWidget(new QLabel(line));
    auto* ok = new QPushButton(tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* testers = new QPushButton(tr("Alpha\nTesters"));
    // The dialog lives on the stack: exec blocks until it is dismissed, and the dialog is
    // destroyed when the lambda returns.
    connect(testers, &QPushButton::clicked, this, [this] { TestersDialog(this).exec(); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(testers);
    // The stretch keeps both buttons at the top of their column.
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    // Stretch factor 1 gives the text column all the extra width.
    layout->addLayout(text, 1);
    layout->addLayout(buttons);
}

TestersDialog::TestersDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("WOO HOO!"));
    auto* group = new QGroupBox(tr("Many thanks go to my alpha testers!"));
    // The grid is installed on the group box, so the names are drawn inside its frame.
    auto* names = new QGridLayout(group);
    const QString testers[] = {
        tr("The map makers of the first sector"), tr("Everyone on the level list"),
        tr("The night shift at the station"), tr("All who sent a broken level")};
    for (int i = 0; i < 4; ++i)
        names->addWidget(new QLabel(testers[i]), i / 2, i % 2);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* thanks = new QLabel(
        tr("I have so many testers now, I guess I'll just have to thank most of you generically."));
    thanks->setWordWrap(true);
    auto* ok = new QPushButton(tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(line);
    layout->addWidget(thanks);
    // AlignCenter keeps the button at its own width instead of filling the row.
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

} // namespace krav
