// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import { STORAGE_KEYS } from "../constants";
import { getApiBase } from "../config/apiBase";
import { SecureImage } from "./SecureImage";

const created: string[] = [];
const revoke = vi.fn();

beforeEach(() => {
  localStorage.setItem(STORAGE_KEYS.token, "tok");
  let n = 0;
  URL.createObjectURL = vi.fn(() => {
    const address = `blob:test/${++n}`;
    created.push(address);
    return address;
  });
  URL.revokeObjectURL = revoke;
  vi.spyOn(globalThis, "fetch").mockImplementation(async () => new Response("png bytes", { status: 200 }));
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  revoke.mockClear();
  created.length = 0;
  localStorage.clear();
});

const taskImage = (token: string, id = "7") => `${getApiBase()}/img/task/${id}?t=${token}`;

describe("secure image", () => {
  it("fetches a task image with the session, shows its object address, ignores a new token and releases the address on change and removal", async () => {
    const { rerender, unmount } = render(<SecureImage src={taskImage("one")} alt="arte" fallback={<span>carregando</span>} />);
    expect(screen.getByText("carregando")).toBeTruthy();
    await waitFor(() => expect(screen.getByAltText("arte").getAttribute("src")).toBe("blob:test/1"));
    const [url, init] = vi.mocked(fetch).mock.calls[0]!;
    expect(url).toBe(`${getApiBase()}/img/task/7`);
    expect(new Headers(init?.headers).get("Authorization")).toBe("Bearer tok");

    rerender(<SecureImage src={taskImage("two")} alt="arte" />);
    expect(fetch).toHaveBeenCalledTimes(1);
    expect(revoke).not.toHaveBeenCalled();

    rerender(<SecureImage src={taskImage("two", "8")} alt="arte" />);
    await waitFor(() => expect(screen.getByAltText("arte").getAttribute("src")).toBe("blob:test/2"));
    expect(revoke).toHaveBeenCalledWith("blob:test/1");
    unmount();
    expect(revoke).toHaveBeenCalledWith("blob:test/2");
  });

  it.each(["data:image/png;base64,AAAA", "https://cdn.example/logo.png", "blob:http://localhost/abc"])("shows %s directly, without fetching", (src) => {
    render(<SecureImage src={src} alt="logo" />);
    expect(screen.getByAltText("logo").getAttribute("src")).toBe(src);
    expect(fetch).not.toHaveBeenCalled();
  });

  it("shows an empty box while there is no address", () => {
    const { container } = render(<SecureImage src={null} alt="nada" className="h-8 w-8" />);
    expect(container.querySelector("img")).toBeNull();
    expect(container.querySelector("span.h-8")).toBeTruthy();
  });
});
