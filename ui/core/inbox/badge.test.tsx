// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { act, cleanup, render, screen } from "@testing-library/react";
import { INBOX_EVENT } from "../constants";
import { shellApi } from "../app/shell/shellApi";
import { useBadgeCount } from "../app/shell/useBadgeCount";
import { fakeApi } from "../workspace/testing";
import { inboxApi } from "./api";

const EVENTS = [INBOX_EVENT];

// The shell's bell and sidebar badge read one count; this is how they load it.
function Bell() {
  return <span data-testid="count">{useBadgeCount(shellApi.inboxUnread, true, EVENTS)}</span>;
}

afterEach(cleanup);

describe("the unread count", () => {
  it("reloads when the inbox page marks everything read", async () => {
    let unread = 3;
    const spy = fakeApi((method, path) => {
      if (path === "/me/inbox/unread-count") return { body: { unread } };
      if (method === "POST" && path === "/me/inbox/read-all") {
        unread = 0;
        return { body: {} };
      }
      return undefined;
    });
    render(<Bell />);
    expect((await screen.findByText("3")).dataset.testid).toBe("count");
    await act(() => inboxApi.readAll());
    expect(await screen.findByText("0")).toBeTruthy();
    spy.mockRestore();
  });
});
