#include "app/AboutDlg.h"

#include "ui/TemplateDialog.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// The box's size in dialog units.
constexpr int DIALOG_WIDTH = 280;
constexpr int DIALOG_HEIGHT = 55;

// A static text at its template rectangle. The template's units were set for
// a narrower face than the ones found here, so a text that needs more room
// than its rectangle gives grows to the right instead of being cut off.
QLabel* MakeStatic(QWidget* parent, const char* name, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(QRect(rect.topLeft(), rect.size().expandedTo(label->sizeHint())));
    return label;
}

} // namespace

QRect CAboutDlg::MapDialogRect(int left, int top, int width, int height)
{
    // The same units as every dialog of the program.
    return QRect(CTemplateDialog::HorizontalPixels(left), CTemplateDialog::VerticalPixels(top),
                 CTemplateDialog::HorizontalPixels(width), CTemplateDialog::VerticalPixels(height));
}

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral(" About Whorlan"));
    // The template's point size; the face is the platform's.
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    setFixedSize(MapDialogRect(0, 0, DIALOG_WIDTH, DIALOG_HEIGHT).size());

    // An icon control takes the size of its icon rather than the size of
    // its rectangle, so only the corner comes from the template.
    const QPixmap icon(QStringLiteral(":/icons/whorlan-32.xpm"));
    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName(QStringLiteral("icon"));
    iconLabel->setPixmap(icon);
    iconLabel->setGeometry(QRect(MapDialogRect(18, 17, 20, 20).topLeft(), icon.size()));

    MakeStatic(this, "program", QStringLiteral("Whorlan:   Botanical spatial arrangement"),
               MapDialogRect(57, 15, 134, 8));
    MakeStatic(this, "notice", QStringLiteral("\u00A9 2002 the Whorlan authors"), MapDialogRect(57, 28, 119, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(MapDialogRect(206, 22, 50, 14));
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
