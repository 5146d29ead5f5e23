#pragma once

#include "blocs/splash/splash_state.h"
#include "core/cubit.h"

#include <chrono>

class LocalRepository;

// Decides, after the splash delay, between sign-in and the home shell from the session store alone.
class SplashCubit : public Cubit<SplashState>
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDefaultDelay{3000};

    // Starts the decision at once (see init).
    explicit SplashCubit(LocalRepository& localRepository, QObject* parent = nullptr);

    // The wait before the decision; tests shorten it.
    static void setDelay(std::chrono::milliseconds delay);
    static std::chrono::milliseconds delay();

private:
    void init();
    bool hasStoredSession() const;

    LocalRepository& m_local;
};
