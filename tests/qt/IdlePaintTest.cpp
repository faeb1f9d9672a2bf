// A page shown and left alone costs nothing: a paint only shows what was drawn.
#include <QEvent>

#include "app/core/DecoderWindowProc.h"
#include "tests/qt/QtFixture.h"

namespace kvd {
namespace {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Rounds of the event loop until one paints nothing; a paint that asks for the next never settles.
int PaintsUntilSettled(PaintCounter& counter)
{
    const int before = counter.paints;
    for (int round = 0; round < 50; ++round) {
        const int seen = counter.paints;
        QApplication::processEvents();
        if (counter.paints == seen) break;
    }
    return counter.paints - before;
}

TEST_F(ShellFixture, AnIdlePageIsPaintedOnceAndThenNotAgainForASecond)
{
    PaintCounter counter;
    QWidget* decoder = plat->Widget(TGT_DECODER);
    ASSERT_NE(decoder, nullptr);
    decoder->installEventFilter(&counter);
    PaintsUntilSettled(counter);

    plat->InvalidateWindow(TGT_DECODER);
    EXPECT_EQ(PaintsUntilSettled(counter), 1) << "one exposure, one paint";

    // One simulated second of idling: ten ticks of the poll timer, each with the events it causes.
    counter.paints = 0;
    for (int tick = 0; tick < 10; ++tick) {
        plat->Send(TGT_DECODER, WM_TIMER, kDecoderPollTimer, 0);
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 0);
    decoder->removeEventFilter(&counter);
}

}  // namespace
}  // namespace kvd
