/*
 * Returns the chosen platform backend as the drawing components' presenter.
 */
#include "platform/dx/Presenter.h"

#include "platform/core/Exception.h"
#include "platform/toolkit/Platform.h"

IDXPresenter& Presenter() {
    // The cross-cast yields null for a backend that does not implement IDXPresenter.
    if (auto* presenter = dynamic_cast<IDXPresenter*>(&Platform())) return *presenter;
    throw Exception("the chosen platform presents no drawing");
}
