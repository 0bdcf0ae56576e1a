#pragma once
// Test ad networks bound to the ads facade's formats, for any test that needs an ad to be shown.
//
// Contract:
// - TestFullScreenAds::Bind(format, name) binds a new adapter to AppOpen, Inter or Reward of the
//   current World's facade and returns it (shared; the facade holds it weakly, so once the test drops
//   it its operations do nothing and its readiness test reads false). A second Bind of the same format
//   is refused by the facade as any second binder is: the returned adapter then hears nothing.
// - Ready is its readiness test. What the facade's show call does depends on Mode:
//     Hold: the request stays open (IsHolding()) until the test reports its outcome;
//     Fill: at once, inside the call: displayed, the reward earned (Reward, when GrantReward), closed;
//     FailToShow: at once, a display failure.
// - The test reports as a network would: Load, FailLoad, Display, Click, EarnReward, Close,
//   FailDisplay, ReportRevenue (each the facade's notification of that name, for this format), or
//   Finish(rewarded) for display, reward (Reward only, when rewarded) and close. Reports that end a
//   show (Close, FailDisplay) clear IsHolding(); reports are passed on whether or not a show is open,
//   so a test can report twice.
// - TestStayingAds::Bind(format, name) does the same for CollapseBanner and Mrec: it counts show and
//   hide calls, is on screen (IsShown()) between them, and reports Display, Load, FailLoad,
//   FailDisplay, ReportRevenue and SetLayout.
#include <memory>
#include <string>

#include "velmora/_Game/Ads/Ads.h"

namespace testsupport {

inline AdsRevTrack TestRevenue(double value, std::string placement = "test_placement") {
    return AdsRevTrack("VN", value, "USD", "unit-1", "test_network", "INTER", std::move(placement));
}

class TestFullScreenAds : public std::enable_shared_from_this<TestFullScreenAds> {
public:
    enum class Format { AppOpen, Inter, Reward };
    enum class ShowMode { Hold, Fill, FailToShow };

    explicit TestFullScreenAds(Format format) : _format(format) {}

    static std::shared_ptr<TestFullScreenAds> Bind(Format format, const std::string& name = "Test") {
        auto ads = std::make_shared<TestFullScreenAds>(format);
        using engine::Action;
        auto show = Action<>::Bind<&TestFullScreenAds::OnShow>(ads);
        auto hide = Action<>::Bind<&TestFullScreenAds::OnHide>(ads);
        auto load = Action<>::Bind<&TestFullScreenAds::OnLoad>(ads);
        auto ready = engine::Func<bool>::Bind<&TestFullScreenAds::IsReady>(ads);
        switch (format) {
            case Format::AppOpen:
                Ads::AppOpen::Bind(name, show, hide, load, ready);
                break;
            case Format::Inter:
                Ads::Inter::Bind(name, show, load, ready);
                break;
            case Format::Reward:
                Ads::Reward::Bind(name, show, load, ready);
                break;
        }
        return ads;
    }

    bool Ready = true;
    ShowMode Mode = ShowMode::Hold;
    bool GrantReward = true;
    int ShowCalls = 0;
    int HideCalls = 0;
    int LoadCalls = 0;

    bool IsReady() const { return Ready; }
    bool IsHolding() const { return _holding; }

    void Load() {
        switch (_format) {
            case Format::AppOpen:
                return Ads::AppOpen::OnLoaded();
            case Format::Inter:
                return Ads::Inter::OnLoaded();
            case Format::Reward:
                return Ads::Reward::OnLoaded();
        }
    }
    void FailLoad(const Ads::AdsError& error = Ads::AdsError("test", 3, "no fill", "none")) {
        switch (_format) {
            case Format::AppOpen:
                return Ads::AppOpen::OnLoadFail(error);
            case Format::Inter:
                return Ads::Inter::OnLoadFail(error);
            case Format::Reward:
                return Ads::Reward::OnLoadFail(error);
        }
    }
    void Display() {
        switch (_format) {
            case Format::AppOpen:
                return Ads::AppOpen::OnDisplayed();
            case Format::Inter:
                return Ads::Inter::OnDisplayed();
            case Format::Reward:
                return Ads::Reward::OnDisplayed();
        }
    }
    void Click() {
        switch (_format) {
            case Format::AppOpen:
                return Ads::AppOpen::OnClicked();
            case Format::Inter:
                return Ads::Inter::OnClicked();
            case Format::Reward:
                return Ads::Reward::OnClicked();
        }
    }
    void EarnReward() {
        if (_format == Format::Reward) Ads::Reward::OnReceiveRewarded();
    }
    void Close() {
        _holding = false;
        switch (_format) {
            case Format::AppOpen:
                return Ads::AppOpen::OnClosed();
            case Format::Inter:
                return Ads::Inter::OnClosed();
            case Format::Reward:
                return Ads::Reward::OnClosed();
        }
    }
    void FailDisplay(const Ads::AdsError& error = Ads::AdsError("test", 7, "display failed", "none")) {
        _holding = false;
        switch (_format) {
            case Format::AppOpen:
                return Ads::AppOpen::OnFailToDisplay(error);
            case Format::Inter:
                return Ads::Inter::OnFailToDisplay(error);
            case Format::Reward:
                return Ads::Reward::OnFailToDisplay(error);
        }
    }
    void ReportRevenue(const AdsRevTrack& revenue) {
        switch (_format) {
            case Format::AppOpen:
                return Ads::AppOpen::OnReceiveRevenue(revenue);
            case Format::Inter:
                return Ads::Inter::OnReceiveRevenue(revenue);
            case Format::Reward:
                return Ads::Reward::OnReceiveRevenue(revenue);
        }
    }
    void Finish(bool rewarded = true) {
        Display();
        if (rewarded) EarnReward();
        Close();
    }

private:
    void OnShow() {
        ++ShowCalls;
        _holding = true;
        if (Mode == ShowMode::Fill) Finish(GrantReward);
        if (Mode == ShowMode::FailToShow) FailDisplay();
    }
    void OnHide() { ++HideCalls; }
    void OnLoad() { ++LoadCalls; }

    Format _format;
    bool _holding = false;
};

class TestStayingAds : public std::enable_shared_from_this<TestStayingAds> {
public:
    enum class Format { CollapseBanner, Mrec };

    explicit TestStayingAds(Format format) : _format(format) {}

    static std::shared_ptr<TestStayingAds> Bind(Format format, const std::string& name = "Test") {
        auto ads = std::make_shared<TestStayingAds>(format);
        using engine::Action;
        auto show = Action<>::Bind<&TestStayingAds::OnShow>(ads);
        auto hide = Action<>::Bind<&TestStayingAds::OnHide>(ads);
        auto load = Action<>::Bind<&TestStayingAds::OnLoad>(ads);
        if (format == Format::CollapseBanner)
            Ads::CollapseBanner::Bind(name, show, hide, load);
        else
            Ads::Mrec::Bind(name, show, hide, load);
        return ads;
    }

    int ShowCalls = 0;
    int HideCalls = 0;
    int LoadCalls = 0;
    bool IsShown() const { return _shown; }

    void Display() { Banner() ? Ads::CollapseBanner::OnDisplayed() : Ads::Mrec::OnDisplayed(); }
    void Load() { Banner() ? Ads::CollapseBanner::OnLoaded() : Ads::Mrec::OnLoaded(); }
    void FailLoad(const Ads::AdsError& error = Ads::AdsError("test", 3, "no fill", "none")) {
        Banner() ? Ads::CollapseBanner::OnLoadFail(error) : Ads::Mrec::OnLoadFail(error);
    }
    void FailDisplay() { Banner() ? Ads::CollapseBanner::OnFailToDisplay() : Ads::Mrec::OnFailToDisplay(); }
    void ReportRevenue(const AdsRevTrack& revenue) {
        Banner() ? Ads::CollapseBanner::OnReceiveRevenue(revenue) : Ads::Mrec::OnReceiveRevenue(revenue);
    }
    void SetLayout(engine::Vector2 size, engine::Vector2 position) {
        Banner() ? Ads::CollapseBanner::SetLayout(size, position) : Ads::Mrec::SetLayout(size, position);
    }

private:
    bool Banner() const { return _format == Format::CollapseBanner; }
    void OnShow() {
        ++ShowCalls;
        _shown = true;
    }
    void OnHide() {
        ++HideCalls;
        _shown = false;
    }
    void OnLoad() { ++LoadCalls; }

    Format _format;
    bool _shown = false;
};

}  // namespace testsupport
