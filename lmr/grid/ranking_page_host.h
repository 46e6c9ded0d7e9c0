#pragma once
// What a ranking table asks of the page that hosts it when the user chooses another kind, period
// or market in its title bar, or scrolls to rows it has not been sent: the page empties the table
// and asks the server again.
class RankingPageHost {
public:
    virtual void RefreshContent() = 0;
    virtual void SendAsks() = 0;

protected:
    ~RankingPageHost() = default;
};
