/*
 * Draws the ten tree pictures with QPainter. Each icon number picks a base shape (person, house or
 * device) in a colour, optionally topped by a round status badge in the lower-right corner. Every
 * shape is laid out in a 16 x 16 box and scaled, so one drawing serves the 16, 24 and 32 pixel
 * sizes gathered into each QIcon. treeIcon builds all of them on its first call and returns copies
 * from that static list afterwards.
 */
#include "customers/treeicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVector>

namespace ursa {

namespace {

// Base-shape colours: every inactive record shares the grey. The contract colour fills both the
// check and the clock badge.
const QColor activeCustomer(0x2f, 0x6f, 0xbf);
const QColor activeObject(0xd9, 0x82, 0x2b);
const QColor device(0x3c, 0x4a, 0x5c);
const QColor inactive(0xa0, 0xa0, 0xa0);
const QColor contract(0x2e, 0x9d, 0x3a);
const QColor unplanned(0xe0, 0xa8, 0x00);
const QColor cancelled(0xd0, 0x21, 0x21);

// All pictures are drawn in a 16 x 16 box and scaled to the pixmap.
void drawPerson(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color.darker(140), 0.8));
    p.setBrush(color);
    p.drawEllipse(QPointF(7.5, 4.5), 3.2, 3.2);
    QPainterPath body;
    body.moveTo(1.5, 15.5);
    body.cubicTo(1.5, 9.0, 13.5, 9.0, 13.5, 15.5);
    body.closeSubpath();
    p.drawPath(body);
}

void drawHouse(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color.darker(150), 0.8));
    // The roof uses a darker shade of the wall colour. The door is drawn last, in white, so it
    // sits over the wall.
    p.setBrush(color.darker(115));
    p.drawPolygon(QPolygonF({QPointF(0.5, 8.0), QPointF(7.5, 1.0), QPointF(14.5, 8.0)}));
    p.setBrush(color);
    p.drawRect(QRectF(2.5, 8.0, 10.0, 7.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.0, 10.5, 3.0, 5.0));
}

void drawDevice(QPainter &p, const QColor &color)
{
    p.setPen(QPen(color.darker(150), 0.8));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(1.0, 2.0, 13.0, 11.0), 1.5, 1.5);
    p.setBrush(QColor(0xb8, 0xe0, 0xf0));
    p.drawRect(QRectF(3.0, 4.0, 9.0, 3.5));
    // The pen is turned off so the three dots are filled without an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(4.5 + 3.0 * i, 10.5), 0.9, 0.9);
}

void drawBadge(QPainter &p, const QColor &color)
{
    // The white outline separates the badge from the shape it overlaps. Centre 12 with radius 3.8
    // spans 8.2 to 15.8, which stays inside the 16 box.
    p.setPen(QPen(Qt::white, 1.0));
    p.setBrush(color);
    p.drawEllipse(QPointF(12.0, 12.0), 3.8, 3.8);
}

void drawCheckBadge(QPainter &p)
{
    drawBadge(p, contract);
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // With no brush, the polyline is only stroked, not filled as a triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(10.2, 12.1), QPointF(11.6, 13.6), QPointF(14.0, 10.6)}));
}

void drawClockBadge(QPainter &p)
{
    drawBadge(p, contract);
    p.setPen(QPen(Qt::white, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.0, 12.0), QPointF(12.0, 9.6));
    p.drawLine(QPointF(12.0, 12.0), QPointF(13.8, 12.8));
}

void drawPauseBadge(QPainter &p)
{
    drawBadge(p, unplanned);
    p.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(11.0, 10.3), QPointF(11.0, 13.7));
    p.drawLine(QPointF(13.0, 10.3), QPointF(13.0, 13.7));
}

void drawCrossBadge(QPainter &p)
{
    drawBadge(p, cancelled);
    p.setPen(QPen(Qt::white, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 10.5), QPointF(10.5, 13.5));
}

void drawIcon(QPainter &p, int index)
{
    switch (index) {
    case IconSystemPlanned:
        drawDevice(p, device);
        drawClockBadge(p);
        break;
    case IconSystemUnplanned:
        drawDevice(p, device);
        drawPauseBadge(p);
        break;
    case IconSystemCancelled:
        drawDevice(p, inactive);
        drawCrossBadge(p);
        break;
    case IconObjectActive:
        drawHouse(p, activeObject);
        break;
    case IconObjectInactive:
        drawHouse(p, inactive);
        break;
    case IconCustomerActive:
        drawPerson(p, activeCustomer);
        break;
    case IconCustomerInactive:
        drawPerson(p, inactive);
        break;
    case IconCustomerContract:
        drawPerson(p, activeCustomer);
        drawCheckBadge(p);
        break;
    case IconCustomerInactiveContract:
        drawPerson(p, inactive);
        drawCheckBadge(p);
        break;
    case IconObjectContract:
        drawHouse(p, activeObject);
        drawCheckBadge(p);
        break;
    // A number outside the enum draws nothing, leaving the pixmap transparent.
    default:
        break;
    }
}

QPixmap picture(int index, int size)
{
    QPixmap pixmap(size, size);
    // A new QPixmap's contents are undefined, so it is cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 24 the factor is 1.5, so the badge centre (12, 12) lands at (18, 18).
    painter.scale(size / 16.0, size / 16.0);
    drawIcon(painter, index);
    return pixmap;
}

QVector<QIcon> makeIcons()
{
    QVector<QIcon> icons;
    for (int i = 0; i < treeIconCount; ++i) {
        QIcon icon;
        for (int size : {16, 24, 32})
            icon.addPixmap(picture(i, size));
        icons.append(icon);
    }
    return icons;
}

} // namespace

QIcon treeIcon(int index)
{
    // The list is built on the first call. That call needs a running QGuiApplication, because it
    // paints pixmaps.
    static const QVector<QIcon> icons = makeIcons();
    // An out-of-range number gives a null QIcon instead of reading past the list.
    return index >= 0 && index < icons.size() ? icons.at(index) : QIcon();
}

} // namespace ursa
