/*
 * Asks the pupil to pick the reason for one example line, then shows whether the pick was right.
 * The constructor lays out one radio button per reason; "Répondre" only emits answered() with the
 * index picked. The dialog does not judge the answer itself: whoever receives the signal calls
 * showVerdict(), which locks the reasons and leaves "Fermer" as the way on.
 */
#include "whydialog.h"

#include "appearance.h"
#include "widgetzoom.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velorim {

QString WrongReasonText(const QString &right)
{
    return QStringLiteral("Non. La bonne raison est : ") + right;
}

WhyDialog::WhyDialog(const ReasonChoice &choice, QWidget *parent, int percent)
    : QDialog(parent), choice(choice), reasons(new QButtonGroup(this)), said(new QLabel(this)),
      answerButton(new QPushButton(QStringLiteral("Répondre"), this)),
      closeButton(new QPushButton(QStringLiteral("Fermer"), this))
{
    setWindowTitle(QStringLiteral("Pourquoi ?"));
    setFont(ScaledFont(parent ? parent->font() : font(), percent));
    setObjectName(QStringLiteral("whyDialog"));

    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(
        QStringLiteral("Pourquoi la ligne %1 de l'exemple s'écrit-elle ainsi ? Choisissez la "
                       "bonne raison.")
            .arg(choice.line),
        this);
    question->setWordWrap(true);
    layout->addWidget(question);
    for (qsizetype i = 0; i < choice.reasons.size(); ++i) {
        auto *reason = new QRadioButton(choice.reasons.at(i), this);
        reason->setObjectName(QStringLiteral("reason%1").arg(i));
        // The button's id is its index in choice.reasons, so picked() and choice.right can be
        // compared directly.
        reasons->addButton(reason, int(i));
        layout->addWidget(reason);
    }
    said->setObjectName(QStringLiteral("whyVerdict"));
    said->setWordWrap(true);
    // Plain text keeps a reason holding a sign such as "<" from being read as markup.
    said->setTextFormat(Qt::PlainText);
    said->hide();
    layout->addWidget(said);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    answerButton->setObjectName(QStringLiteral("whyAnswer"));
    closeButton->setObjectName(QStringLiteral("whyClose"));
    // Stays disabled until a first reason is clicked, as none is checked at the start.
    answerButton->setEnabled(false);
    answerButton->setDefault(true);
    buttons->addWidget(answerButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    // The window keeps to its layout's size hint, so it grows by itself when the verdict line
    // appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    UseInstalledFamilies(this);

    connect(reasons, &QButtonGroup::idClicked, answerButton,
            [this] { answerButton->setEnabled(true); });
    connect(answerButton, &QPushButton::clicked, this, &WhyDialog::answer);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Gives -1 while no reason is checked.
int WhyDialog::picked() const
{
    return reasons->checkedId();
}

QString WhyDialog::verdict() const
{
    // Tests the label's own hidden flag, so the text is returned even if the dialog itself is not
    // on screen.
    return said->isHidden() ? QString() : said->text();
}

void WhyDialog::answer()
{
    if (const int chosen = picked(); chosen >= 0)
        emit answered(chosen);
}

void WhyDialog::showVerdict(bool right)
{
    // The reasons are no longer to pick, but stay as legible as before; the right one in bold.
    for (QAbstractButton *reason : reasons->buttons()) {
        QPalette legible = reason->palette();
        // Copies the active colour over the disabled one, since disabling would otherwise grey the
        // text.
        for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            legible.setColor(QPalette::Disabled, role, legible.color(QPalette::Active, role));
        reason->setPalette(legible);
        reason->setEnabled(false);
        if (reasons->id(reason) == choice.right) {
            QFont bold = reason->font();
            bold.setBold(true);
            reason->setFont(bold);
        }
    }
    answerButton->hide();
    // With value(), an index out of range gives an empty reason instead of failing.
    said->setText(right ? RightReasonText : WrongReasonText(choice.reasons.value(choice.right)));
    QPalette colours = said->palette();
    colours.setColor(QPalette::WindowText,
                     right ? QColor(0x1a, 0x6b, 0x1a) : QColor(0x8b, 0x1a, 0x1a));
    said->setPalette(colours);
    said->show();
    // Enter now closes the dialog, the former default button being hidden.
    closeButton->setDefault(true);
    closeButton->setFocus();
}

} // namespace velorim
