#pragma once
// Puts the SDK stand-in on the screen: the window build calls this once, after the window is open and
// the Sdk service is made, so ads, the banner and the privacy screen are drawn as overlays (see
// window_ad_presenter.h and window_privacy_presenter.h). Headless runs skip it and keep the scripted
// presenters.
namespace engine {

class Engine;
class Sdk;

void InstallWindowPresenters(Engine& engine, Sdk& sdk);

}  // namespace engine
