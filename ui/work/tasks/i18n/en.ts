import type { Dictionary } from "../../../core/i18n/translate";

/** English texts of the task model and the board column settings. */
export default {
  // Statuses and types
  "Solicitado": "Requested",
  "Em Criação": "In Creation",
  "Em criação": "In creation",
  "Em Aprovação": "In Approval",
  "Em aprovação": "In approval",
  "Em Alteração": "In Revision",
  "Em alteração": "In revision",
  "Aprovado": "Approved",
  "Agendado": "Scheduled",
  "Postado": "Posted",
  "Redes sociais": "Social media",
  "Impresso": "Print",
  "Vídeo": "Video",
  "Branding": "Branding",
  "Web": "Web",
  // Move rules
  "Marque ao menos uma rede social (ex.: Instagram) em Plataformas antes de agendar.":
    "Tick at least one social network (e.g. Instagram) under Platforms before scheduling.",
  "Preencha a data e o horário de postagem antes de agendar.": "Fill in the posting date and time before scheduling.",
  "A data/horário de postagem ({date}) já passou. Escolha um horário futuro.": "The posting date/time ({date}) has passed. Choose a future time.",
  'O cliente "{client}" não está com uma conta de redes sociais vinculada, portanto, é incapaz de ser agendado.':
    'The client "{client}" has no linked social media account, so it cannot be scheduled.',
  "Defina um cliente com conta de redes sociais vinculada para poder agendar este card.":
    "Set a client with a linked social media account to schedule this card.",
  "Este card ainda está bloqueado por {list}": "This card is still blocked by {list}",
  "Agendamento interrompido.": "Scheduling interrupted.",
  // Column settings
  "Colunas do Kanban": "Kanban columns",
  "Renomeie, troque a cor e reordene as colunas do seu quadro. As mudanças valem para todo o workspace.":
    "Rename, recolour and reorder your board's columns. Changes apply to the whole workspace.",
  "Carregando colunas…": "Loading columns…",
  "Nenhum workspace ativo.": "No active workspace.",
  "Falha ao carregar as colunas.": "Failed to load the columns.",
  "Mover para cima": "Move up",
  "Mover para baixo": "Move down",
  "Cor da coluna {name}": "Colour of column {name}",
  "Nome da coluna {name}": "Name of column {name}",
  "ativo": "active",
  "concluído": "done",
  "Salvando…": "Saving…",
  "Salvo ✓": "Saved ✓",
  "Não consegui salvar — tente de novo.": "Could not save — try again.",
  "O nome é só visual — o sistema usa um identificador interno estável, então renomear nunca quebra automações, planejamento ou aprovações.":
    "The name is only visual — the system uses a stable internal identifier, so renaming never breaks automations, planning or approvals.",
  // Column roles
  "Ações automáticas → coluna": "Automatic actions → column",
  "Escolha para qual coluna o card vai em cada momento importante. Se você apagar uma coluna usada aqui, o sistema volta ao padrão sozinho.":
    "Choose which column the card goes to at each key moment. If you delete a column used here, the system falls back to the default on its own.",
  "Quando um card é criado": "When a card is created",
  "Coluna onde os novos cards entram (solicitações).": "Column where new cards come in (requests).",
  "Cliente aprova o planejamento": "Client approves the planning",
  "Para onde vai o card quando o cliente aprova o planejamento mensal.": "Where the card goes when the client approves the monthly planning.",
  "Cliente aprova uma peça (prévia do feed)": "Client approves a piece (feed preview)",
  "Destino quando o cliente aprova um post na prévia do feed.": "Destination when the client approves a post in the feed preview.",
  "Cliente aprova pelo link público do card": "Client approves through the card's public link",
  "Destino quando o cliente aprova pelo link de compartilhamento do card.": "Destination when the client approves through the card's share link.",
  "Cliente pede alteração": "Client requests a change",
  "Para onde o card volta quando o cliente pede ajustes.": "Where the card goes back to when the client asks for adjustments.",
  "Post agendado é publicado": "Scheduled post is published",
  "Destino quando um post agendado vai ao ar.": "Destination when a scheduled post goes live.",
} satisfies Dictionary;
