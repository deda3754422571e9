// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, expect, it, vi } from "vitest";
import { setModuleLocale } from "../../../core/i18n/locale";
import type { TaskComment } from "../../tasks/api";
import { boardTask } from "../../tasks/testing";
import { detailValue, member, renderInDetail } from "../briefing/testing";
import { Comments } from "./Comments";
import { useTaskComments, type CommentsApi } from "./useTaskComments";

const MEMBERS = [member("u-at", "Atendimento"), member("u-ana", "Ana Paula"), member("u-co", "Conceição")];
const comment = (id: string, body: string): TaskComment => ({ id, authorName: "Diego", body, createdAt: "2026-05-02T13:05:00.000Z" });
const review = (over: object) => "__TALVORA_CLIENT_REVIEW__:" + JSON.stringify({ kind: "planning-review", text: "Trocar o fundo", ...over });

function Thread({ api }: { api: CommentsApi }) {
  return <Comments thread={useTaskComments("t1", api)} />;
}

function show(api: CommentsApi, clientUploads = [] as { name: string; dataUrl: string; at: string }[]) {
  return renderInDetail(<Thread api={api} />, detailValue({ members: MEMBERS, task: boardTask({ clientUploads }) }));
}

beforeEach(() => setModuleLocale("pt"));
afterEach(cleanup);

it("lists comments with mentions of members highlighted, and client reviews with only data pictures shown", async () => {
  const uploads = [
    { name: "ref.png", dataUrl: "data:image/png;base64,AAA", at: "2026-05-01T10:00:00.000Z" },
    { name: "pagina.html", dataUrl: "https://evil.test/x.html", at: "2026-05-01T11:00:00.000Z" },
  ];
  const api: CommentsApi = {
    listTaskComments: vi.fn(async () => [
      comment("c1", "(@Atendimento) veja com x@Ana Paula"),
      comment("c2", review({ uploadAt: "2026-05-01T10:00:00.000Z" })),
      comment("c3", review({ uploadName: "pagina.html" })),
      comment("c4", review({ kind: "outro" })),
    ]),
    addTaskComment: vi.fn(),
  };
  show(api, uploads);
  await waitFor(() => expect(screen.getAllByTestId("task-comment")).toHaveLength(4));
  expect(screen.getAllByTestId("comment-mention").map((m) => m.textContent)).toEqual(["@Atendimento"]);
  const [withPicture, withFile] = screen.getAllByTestId("client-review");
  expect(withPicture!.querySelector("img")?.getAttribute("src")).toBe("data:image/png;base64,AAA");
  expect(withFile!.querySelector("img")).toBeNull();
  expect(withFile!.querySelector("a")).toBeNull();
  expect(withFile!.textContent).toContain("pagina.html");
  // A marker with another kind stays plain text.
  expect(screen.getAllByTestId("task-comment")[3]!.textContent).toContain("__TALVORA_CLIENT_REVIEW__:");
});

it("suggests members from the typed text, inserts the chosen one, and sends the mentioned ids", async () => {
  const added = comment("c9", "@Conceição pode revisar?");
  const api: CommentsApi = { listTaskComments: vi.fn(async () => []), addTaskComment: vi.fn(async () => added) };
  show(api);
  await screen.findByText("Converse com o cliente/equipe sobre este card.");
  const field = screen.getByLabelText("Mensagem… (use @ para mencionar)") as HTMLInputElement;
  fireEvent.change(field, { target: { value: "@CONC pode revisar?", selectionStart: 5 } });
  expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["COConceição"]);
  await act(async () => {
    fireEvent.keyDown(field, { key: "Enter" });
  });
  expect(field.value).toBe("@Conceição  pode revisar?");
  // The caret is after the inserted name at once, so the next key typed lands there.
  expect(field.selectionStart).toBe("@Conceição ".length);
  fireEvent.change(field, { target: { value: "@Conceição pode revisar? ", selectionStart: 24 } });
  await act(async () => {
    fireEvent.keyDown(field, { key: "Enter" });
  });
  expect(api.addTaskComment).toHaveBeenCalledWith("t1", "@Conceição pode revisar?", ["u-co"]);
  expect(screen.getAllByTestId("task-comment")).toHaveLength(1);
  expect(field.value).toBe("");
});

it("a failed send adds nothing and keeps the text; a failed load shows no comments", async () => {
  const api: CommentsApi = { listTaskComments: vi.fn(async () => Promise.reject(new Error("500"))), addTaskComment: vi.fn(async () => Promise.reject(new Error("500"))) };
  show(api);
  await screen.findByText("Converse com o cliente/equipe sobre este card.");
  const field = screen.getByLabelText("Mensagem… (use @ para mencionar)") as HTMLInputElement;
  fireEvent.change(field, { target: { value: "oi", selectionStart: 2 } });
  await act(async () => {
    fireEvent.click(screen.getByRole("button", { name: "Enviar" }));
  });
  expect(api.addTaskComment).toHaveBeenCalledTimes(1);
  expect(screen.queryAllByTestId("task-comment")).toHaveLength(0);
  expect(field.value).toBe("oi");
});
