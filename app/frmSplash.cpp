/*
 * Builds a frameless window of fixed size, with its labels and links laid over a painted
 * background. The constructor makes the controls, connects the links, centres the window on the
 * primary screen and last runs Form_Load under a trap to fill in the version. Clicks on either
 * link go through one hidden LinkJump control, which is why it is made even though it never shows.
 */
#include "app/frmSplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/LinkJump.h"
#include "app/appInfo.h"
#include "dialogs/formLook.h"
#include "app/productArt.h"
#include "platform/forms.h"
#include "platform/ui/trap.h"

using formlook::NamedFont;

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  // Comes early because the centring at the end of the constructor uses rect().
  setFixedSize(forms::TwipsToPixels(8550), forms::TwipsToPixels(5235));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(palette);

  lblVersion = new QLabel(this);
  lblVersion->setFont(NamedFont("Tahoma", 8.25, true));
  formlook::SetTextColour(lblVersion, Qt::white);
  lblVersion->move(forms::TwipsToPixels(120), forms::TwipsToPixels(120));

  lblWebSite = formlook::NewLink(this, QString::fromLatin1(appinfo::MakerWebAddress),
                                 NamedFont("Arial", 36, true, true));
  lblWebSite->setAlignment(Qt::AlignCenter);
  formlook::CentreAcross(lblWebSite, 2520);

  lblCustomIntro = new QLabel(QStringLiteral("Kelvaro news, updates and help :"), this);
  lblCustomIntro->setFont(NamedFont("MS Sans Serif", 9.75, true));
  formlook::SetTextColour(lblCustomIntro, Qt::white);
  formlook::CentreAcross(lblCustomIntro, 4080);

  lblCustom = formlook::NewLink(this, QStringLiteral("The Kelvaro Page"), NamedFont("MS Sans Serif", 9.75, true, false, true));
  formlook::CentreAcross(lblCustom, 4440);

  // The link control does its work unseen.
  lnkJump = new LinkJump(this);
  lnkJump->move(forms::TwipsToPixels(120), forms::TwipsToPixels(4560));
  lnkJump->hide();

  connect(lblWebSite, &ClickLabel::clicked, this, [this] { lblWebSite_Click(); });
  connect(lblCustom, &ClickLabel::clicked, this, [this] { lblCustom_Click(); });

  // Subtracting the window's own centre turns the screen's centre into a top left corner: with the
  // screen's centre at x 960 and a window 500 pixels wide, rect() has its centre at 249 and the
  // window goes to 711.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
  platform::TrapVoid("frmSplash", "Form_Load", [this] { Form_Load(); });
}

void frmSplash::Form_Load() {
  lblVersion->setText(QString::fromStdString(appinfo::VersionText()));
  // The label was made without text, so it must be resized to fit once the text is set.
  lblVersion->adjustSize();
}

void frmSplash::lblWebSite_Click() {
  platform::TrapVoid("frmSplash", "lblWebSite_Click", [this] { lnkJump->JumpToLink(appinfo::MakerWebPage); });
}

void frmSplash::lblCustom_Click() {
  platform::TrapVoid("frmSplash", "lblCustom_Click", [this] { lnkJump->JumpToLink(appinfo::ProductPage); });
}

void frmSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Child widgets are painted after their parent, so the labels stay on top of this background.
  productart::PaintSplashBackground(painter, rect());
}
