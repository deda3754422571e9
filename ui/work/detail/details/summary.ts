// What the "Resumo" panel and the publication section work out from the card.
import { formatClass, formatDate, isDeleted, postsToInstagram, splitFormats, type BoardTask, type TextLookup } from "../../tasks";

/** Whether a chosen format is one that can be posted (feed, carousel, reel). */
export function hasFeedFormat(format: string | undefined): boolean {
  return splitFormats(format).some((each) => formatClass(each) === "feed");
}

export type AutomationState = "auto" | "noInstagram" | "notConnected" | "off";

/** Which of the four publication states the card is in. */
export function automationState(task: Pick<BoardTask, "format" | "socials">, clientConnected: boolean): AutomationState {
  if (!hasFeedFormat(task.format)) return "off";
  if (!postsToInstagram(task.socials)) return "noInstagram";
  return clientConnected ? "auto" : "notConnected";
}

export const AUTOMATION_TEXTS: Readonly<Record<AutomationState, { title: string; text: string }>> = {
  auto: {
    title: "Será postado automaticamente no Instagram",
    text: "Tem os 2: formato postável + Instagram marcado. Quando o card entrar em Agendado, o post é publicado no horário definido.",
  },
  noInstagram: {
    title: "Não será postado — marque Instagram em Plataformas",
    text: "O formato é postável. Marque também o Instagram no campo Plataformas acima para publicar automaticamente (ex.: Instagram + Feed).",
  },
  notConnected: {
    title: "Não será postado — cliente sem Instagram conectado",
    text: "Instagram marcado, mas falta conectar o @ do cliente (na aba Clientes) para publicar automaticamente.",
  },
  off: {
    title: "Não será postado automaticamente",
    text: "Só posta automaticamente com Feed/Carrossel/Reels + Instagram marcado em Plataformas. Stories e os demais formatos ficam anexados ao card, sem postagem.",
  },
};

export type ReadyLevel = "ok" | "missing" | "warn" | "off";

export interface ReadyItem {
  key: "client" | "format" | "dates" | "assignee" | "publication";
  level: ReadyLevel;
  label: string;
  detail: string;
}

interface ReadyFacts {
  client: string | undefined;
  clientConnected: boolean;
  instagram: boolean;
  /** Names of the assignees, in order. */
  assigneeNames: readonly string[];
}

/** The five checks of "Pronto pra produção?", in order. */
export function readiness(task: Pick<BoardTask, "format" | "socials" | "dueAt" | "postDate">, facts: ReadyFacts, t: TextLookup): ReadyItem[] {
  const formats = splitFormats(task.format);
  const dates = [task.dueAt ? t("entrega {date}", { date: formatDate(task.dueAt.slice(0, 10)) }) : "", task.postDate ? t("postagem {date}", { date: formatDate(task.postDate) }) : ""].filter(
    (part) => part !== "",
  );
  const publication: ReadyItem =
    !facts.instagram || !hasFeedFormat(task.format)
      ? { key: "publication", level: "off", label: t("Publicação automática desativada"), detail: t("sem postagem automática") }
      : postsToInstagram(task.socials) && facts.clientConnected
        ? { key: "publication", level: "ok", label: t("Publicação automática pronta"), detail: t("Instagram conectado") }
        : { key: "publication", level: "warn", label: t("Publicação automática pendente"), detail: t("@ do cliente não conectado no Instagram") };
  return [
    { key: "client", level: facts.client ? "ok" : "missing", label: t("Cliente definido"), detail: facts.client ?? t("selecione um cliente") },
    { key: "format", level: formats.length > 0 ? "ok" : "missing", label: t("Formato selecionado"), detail: formats.length > 0 ? formats.join(" · ") : t("escolha na seção Tipo de tarefa") },
    { key: "dates", level: dates.length > 0 ? "ok" : "missing", label: t("Datas definidas"), detail: dates.length > 0 ? dates.join(" · ") : t("defina prazo e/ou postagem") },
    {
      key: "assignee",
      level: facts.assigneeNames.length > 0 ? "ok" : "missing",
      label: t("Responsável atribuído"),
      detail: facts.assigneeNames.length > 0 ? facts.assigneeNames.join(", ") : t("ninguém atribuído"),
    },
    publication,
  ];
}

function folded(text: string): string {
  return text.normalize("NFD").replace(/\p{Diacritic}/gu, "").toLowerCase();
}

/**
 * The cards that may become blockers of `task`: not itself, not deleted, not
 * already a blocker and not blocked by it (that would be a cycle of two),
 * matching the query in the title or a client's name.
 */
export function blockerCandidates<T extends Pick<BoardTask, "id" | "title" | "clients" | "blockedBy" | "deletedAt">>(task: Pick<BoardTask, "id" | "blockedBy">, all: readonly T[], query: string): T[] {
  const wanted = folded(query.trim());
  return all.filter(
    (other) =>
      other.id !== task.id &&
      !isDeleted(other) &&
      !task.blockedBy.includes(other.id) &&
      !other.blockedBy.includes(task.id) &&
      (wanted === "" || folded(other.title).includes(wanted) || other.clients.some((name) => folded(name).includes(wanted))),
  );
}
