#pragma once

#include "dialogs/DocumentView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QList>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWheelEvent>

/// The tops of a viewer's laid-out lines, in the order they are read.
inline QList<qreal> LineTops(const TDocumentView& view) {
    QList<qreal> tops;
    const QTextDocument* text = view.document();
    for (QTextBlock block = text->firstBlock(); block.isValid(); block = block.next()) {
        const QRectF box = text->documentLayout()->blockBoundingRect(block);
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            tops << box.top() + block.layout()->lineAt(i).y();
    }
    return tops;
}

/// Turns the mouse wheel over the viewer by `delta` (-120: a notch towards the end).
inline void TurnWheel(TDocumentView& view, int delta) {
    const QPoint at(40, 40);
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), {}, QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}
