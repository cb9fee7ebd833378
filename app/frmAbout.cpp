/*
 * Builds the about box in code and opens web pages from its two links. The constructor creates and
 * places the controls, connects the clicks and then runs Form_Load, which fills in the version and
 * title from appinfo. Both link handlers go through one hidden LinkJump control. The controls are
 * children of the dialog, so Qt deletes them with it.
 */
#include "app/frmAbout.h"

#include <QPainter>
#include <QPushButton>

#include "app/LinkJump.h"
#include "app/appInfo.h"
#include "dialogs/formLook.h"
#include "app/productArt.h"
#include "bars/barSupport.h"
#include "platform/forms.h"
#include "platform/ui/trap.h"

using formlook::NamedFont;
using bars::PlaceTwips;

namespace {

class LogoPicture : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    productart::PaintLogo(painter, rect());
  }
};

}  // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setFixedSize(forms::TwipsToPixels(4695), forms::TwipsToPixels(4200));
  // Without this a child widget would not paint its own background; the white set in the palette
  // below is what gets filled in.
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);

  const QFont bold = NamedFont("MS Sans Serif", 9.75, true);
  const QFont link = NamedFont("MS Sans Serif", 9.75, true, false, true);

  Picture1 = new LogoPicture(this);
  PlaceTwips(Picture1, 195, 120, 4290, 795);

  lblVersion = new QLabel(this);
  lblVersion->setFont(bold);
  lblVersion->setAlignment(Qt::AlignCenter);
  // As wide as the dialog itself, so the centred text sits in the middle whatever its length.
  PlaceTwips(lblVersion, 0, 1035, 4695, 285);

  lblCustomIntro = new QLabel(QStringLiteral("News, updates and help :"), this);
  lblCustomIntro->setFont(bold);
  formlook::SetTextColour(lblCustomIntro, Qt::black);
  formlook::CentreAcross(lblCustomIntro, 1500);

  lblCustom = formlook::NewLink(this, QStringLiteral("The Kelvaro Page"), link);
  formlook::CentreAcross(lblCustom, 1800);

  Label3 = new QLabel(QStringLiteral("Visit our Website"), this);
  Label3->setFont(bold);
  formlook::CentreAcross(Label3, 2340);

  lblContactWebsite = formlook::NewLink(this, QString::fromLatin1(appinfo::MakerWebAddress), link);
  formlook::CentreAcross(lblContactWebsite, 2640);

  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  // Centred by hand: (4695 - 1080) / 2 is 1807.5, cut to 1807. A change of either width needs a
  // new left edge.
  PlaceTwips(cmdOK, 1807, 3360, 1080, 375);
  cmdOK->setDefault(true);
  cmdOK->setAutoDefault(true);

  // The link control does its work unseen.
  LinkJump = new ::LinkJump(this);
  LinkJump->move(forms::TwipsToPixels(120), forms::TwipsToPixels(3300));
  LinkJump->hide();

  // OK is also the cancel button: Esc rejects the dialog, which closes it the same way.
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(lblCustom, &ClickLabel::clicked, this, [this] { lblCustom_Click(); });
  connect(lblContactWebsite, &ClickLabel::clicked, this, [this] { lblContactWebsite_Click(); });

  // Runs last because Form_Load writes to lblVersion, which has to exist by then.
  platform::TrapVoid("frmAbout", "Form_Load", [this] { Form_Load(); });
}

void frmAbout::Form_Load() {
  lblVersion->setText(QString::fromStdString(appinfo::VersionText()));
  setWindowTitle(QString::fromStdString("About " + appinfo::Title()));
}

void frmAbout::lblCustom_Click() {
  // JumpToLink lets a failure through to its caller, so the call is made inside the trap.
  platform::TrapVoid("frmAbout", "lblCustom_Click", [this] { LinkJump->JumpToLink(appinfo::ProductPage); });
}

// Opens the text the label shows, so changing that text also changes where the click leads.
void frmAbout::lblContactWebsite_Click() {
  platform::TrapVoid("frmAbout", "lblContactWebsite_Click",
                     [this] { LinkJump->JumpToLink(lblContactWebsite->text().toStdString()); });
}
